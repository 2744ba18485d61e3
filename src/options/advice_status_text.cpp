#include "options/advice_status_text.h"

#include "texts/texts.h"

namespace quillmere::options {
namespace {

using texts::TextId;

std::wstring_view DiskName(DiskKind disk) {
    switch (disk) {
    case DiskKind::Ssd: return L"SSD";
    case DiskKind::Hdd: return L"HDD";
    case DiskKind::Unknown: break;
    }
    return {};
}

}  // namespace

std::wstring AdviceAudience(const AdviceContext& context, texts::Language language) {
    const std::wstring_view release = ReleaseName(context.windows);
    const std::wstring_view disk = DiskName(context.disk);
    if (disk.empty()) return std::wstring(release);
    return texts::Text(language, TextId::AudienceWithDisk, {release, disk});
}

std::wstring AdviceStatusText(const AdviceSubject& subject, const AdviceContext& context, texts::Language language) {
    const Advice advice = AdviceFor(subject, context);
    if (advice.verdict == Verdict::Neutral) return {};
    const TextId verdict = advice.verdict == Verdict::Recommended ? TextId::AdviceRecommended
                                                                  : TextId::AdviceNotRecommended;
    return texts::Text(language, verdict, {AdviceAudience(context, language), texts::Text(language, advice.reason)});
}

}  // namespace quillmere::options
