#include "options/advice_status_text.h"

namespace quillmere::options {
namespace {

std::wstring_view DiskName(DiskKind disk) {
    switch (disk) {
        case DiskKind::Ssd: return L"SSD";
        case DiskKind::Hdd: return L"HDD";
        case DiskKind::Unknown: break;
    }
    return {};
}

}  // namespace

std::wstring AdviceAudience(const AdviceContext& context) {
    std::wstring audience(ReleaseName(context.windows));
    if (const std::wstring_view disk = DiskName(context.disk); !disk.empty()) {
        audience += L" с ";
        audience += disk;
    }
    return audience;
}

std::wstring AdviceStatusText(const AdviceSubject& subject, const AdviceContext& context) {
    const Advice advice = AdviceFor(subject, context);
    if (advice.verdict == Verdict::Neutral) return {};
    std::wstring text = L"Для " + AdviceAudience(context);
    text += advice.verdict == Verdict::Recommended ? L" рекомендуется: " : L" не рекомендуется: ";
    text += advice.reason;
    return text;
}

}  // namespace quillmere::options
