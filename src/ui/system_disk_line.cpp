#include "ui/system_disk_line.h"

#include "texts/texts.h"

namespace quillmere::ui {
namespace {

using texts::TextId;

constexpr wchar_t kSeparator[] = L" \u00B7 ";

TextId DiskText(const platform::SystemDiskKind& disk) {
    if (!disk.incursSeekPenalty.has_value()) return TextId::DiskKindUnknown;
    if (*disk.incursSeekPenalty) return TextId::DiskHdd;
    if (disk.trimEnabled == true) return TextId::DiskSsdWithTrim;
    return TextId::DiskSsd;
}

}  // namespace

std::wstring SystemDiskLine(std::wstring_view versionText, const platform::SystemDiskKind& disk,
                            texts::Language language) {
    std::wstring line(versionText);
    line += kSeparator;
    line += texts::Text(language, DiskText(disk));
    return line;
}

}  // namespace quillmere::ui
