#include "ui/system_disk_line.h"

namespace quillmere::ui {
namespace {

constexpr wchar_t kSeparator[] = L" \u00B7 ";

std::wstring_view DiskText(const platform::SystemDiskKind& disk) {
    if (!disk.incursSeekPenalty.has_value()) return L"тип системного диска не определён";
    if (*disk.incursSeekPenalty) return L"системный диск: HDD (настройки рассчитаны на SSD)";
    if (disk.trimEnabled == true) return L"системный диск: SSD, TRIM поддерживается";
    return L"системный диск: SSD";
}

}  // namespace

std::wstring SystemDiskLine(std::wstring_view versionText, const platform::SystemDiskKind& disk) {
    std::wstring line(versionText);
    line += kSeparator;
    line += DiskText(disk);
    return line;
}

}  // namespace quillmere::ui
