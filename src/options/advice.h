#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <variant>

#include "options/option_catalogue.h"
#include "options/option_id.h"
#include "options/windows_release.h"
#include "platform/system_disk.h"
#include "texts/language.h"
#include "texts/text_id.h"

namespace quillmere::options {

// Every option was advice of the Windows 7 years. What is advised today depends on the
// Windows generation, the kind of the system disk and, for hibernation, on a battery.

enum class Verdict { Recommended, Neutral, NotRecommended };

// The verdict of one direction of a box from that of ticking it. Unticking is the mirror of
// ticking: unticking a recommended tick is not recommended, unticking a not-recommended one
// is recommended, and neutral stays neutral.
[[nodiscard]] constexpr Verdict VerdictForTick(Verdict whenTicked, bool ticked) {
    if (ticked || whenTicked == Verdict::Neutral) return whenTicked;
    return whenTicked == Verdict::Recommended ? Verdict::NotRecommended : Verdict::Recommended;
}

// The system disk as the advice sees it; an unknown one is advised as an SSD.
enum class DiskKind { Ssd, Hdd, Unknown };

// A rotating disk is an HDD, one without a seek penalty an SSD.
[[nodiscard]] DiskKind DiskKindOf(const platform::SystemDiskKind& disk);

struct AdviceContext {
    WindowsRelease windows = WindowsRelease::Windows7;
    DiskKind disk = DiskKind::Unknown;
    bool batteryPresent = false;
};

// The context from what start-up learns: "CurrentVersion" and "CurrentBuildNumber" (see
// WindowsReleaseOf), the system disk's answer and the power source's.
[[nodiscard]] AdviceContext AdviceContextFor(std::wstring_view currentVersion, std::wstring_view currentBuildNumber,
                                             const platform::SystemDiskKind& disk, bool batteryPresent);

// The Microsoft page an advice rests on, as text: the help names it without a link.
struct AdviceSource {
    std::wstring_view title;
    std::wstring_view address;

    friend constexpr bool operator==(const AdviceSource&, const AdviceSource&) = default;
};

struct Advice {
    Verdict verdict;       // of ticking the box, or of carrying out the special action
    texts::TextId reason;  // one short line, after the status line's verdict
    AdviceSource source;
};

// What an advice is about: an option's box or a special action's link.
using AdviceSubject = std::variant<OptionId, SpecialAction>;

[[nodiscard]] Advice AdviceFor(const AdviceSubject& subject, const AdviceContext& context);
[[nodiscard]] inline Advice AdviceFor(OptionId option, const AdviceContext& context) {
    return AdviceFor(AdviceSubject{option}, context);
}
[[nodiscard]] inline Advice AdviceFor(SpecialAction action, const AdviceContext& context) {
    return AdviceFor(AdviceSubject{action}, context);
}

// The fourteen options in number order, then the two special actions.
inline constexpr std::size_t kAdviceSubjectCount = kOptionCount + 2;
[[nodiscard]] const std::array<AdviceSubject, kAdviceSubjectCount>& AdviceSubjects();

// The check box's caption or the link's, without trailing blanks.
[[nodiscard]] std::wstring_view SubjectCaption(const AdviceSubject& subject, texts::Language language);

}  // namespace quillmere::options
