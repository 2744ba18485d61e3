/*
 * Tests the advice that compares the boxes a user wants with the state the system already holds.
 * HarmfulChanges lists each move toward a state that is advised against for a given Windows
 * release, disk kind and battery: ticked boxes in list order, then an armed page-file removal.
 * Locked boxes, Trim, neutral changes and states already in place are left out. RecommendedTicks
 * proposes ticks from the same advice. Locked and neutral boxes keep the system's tick, and the
 * others are ticked only where recommended. The sandbox profiles read their context from the
 * seeded registry.
 */
#include "options/session_advice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "options/registry_paths.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"
#include "support/machine_profiles.h"

namespace quillmere::options {
namespace {

using testing::MachineProfile;
using testing::OptionEngineWorld;

// The fields are the Windows release, the disk kind and whether there is a battery.
constexpr AdviceContext kWindows11Ssd{WindowsRelease::Windows11, DiskKind::Ssd, false};
constexpr AdviceContext kWindows7Ssd{WindowsRelease::Windows7, DiskKind::Ssd, false};

// Ticks every option in kAllOptions, locked ones included.
OptionSet EveryBox() {
    OptionSet all;
    for (const OptionId id : kAllOptions) all.Set(id, true);
    return all;
}

// The subjects of the changes, as the list shows them.
std::vector<std::wstring> Captions(const std::vector<HarmfulChange>& changes) {
    // Turning subjects into their Russian captions makes a failed comparison print readable names
    // instead of raw identifiers.
    std::vector<std::wstring> captions;
    for (const HarmfulChange& change : changes)
        captions.emplace_back(SubjectCaption(change.subject, texts::Language::Russian));
    return captions;
}

// Lets an expectation name its subjects directly. Each OptionId in the list converts to an
// AdviceSubject.
std::vector<std::wstring> Captions(std::initializer_list<AdviceSubject> subjects) {
    std::vector<std::wstring> captions;
    for (const AdviceSubject& subject : subjects)
        captions.emplace_back(SubjectCaption(subject, texts::Language::Russian));
    return captions;
}

// A Windows 11 PC as start-up finds it: no box ticked but Trim, a page file, nothing locked.
OptionSession FreshWindows11() {
    OptionSession session;
    session.facts.windowsVersion = L"6.3";
    session.facts.trimEnabled = true;
    session.applied.Set(OptionId::EnableTrim, true);
    return session;
}

TEST(HarmfulChanges, TickingEverythingOnWindows11WithAnSsd) {
    const OptionSession session = FreshWindows11();
    // Every box is wanted and only Trim is applied. The result is exactly these five, in this
    // order.
    const std::vector<HarmfulChange> changes = HarmfulChanges(session, EveryBox(), kWindows11Ssd);
    EXPECT_EQ(Captions(changes),
              Captions({OptionId::DisableSuperfetch, OptionId::DisablePrefetcher, OptionId::EnlargeFileCache,
                        OptionId::DisableSystemRestore, OptionId::DisableDefragService}));
    for (const HarmfulChange& change : changes) {
        // Each listed change is a tick, and its reason and source are those that AdviceFor gives
        // for the same subject and context.
        EXPECT_TRUE(change.ticks);
        const Advice advice = AdviceFor(change.subject, kWindows11Ssd);
        EXPECT_EQ(change.reason, advice.reason);
        EXPECT_EQ(change.source, advice.source);
    }
}

TEST(HarmfulChanges, AStateTheSystemAlreadyHasIsNotAChange) {
    OptionSession session = FreshWindows11();
    // With these two already applied, ticking them again is no change and drops them from the
    // list.
    session.applied.Set(OptionId::DisableSystemRestore, true);
    session.applied.Set(OptionId::DisableDefragService, true);
    EXPECT_EQ(Captions(HarmfulChanges(session, EveryBox(), kWindows11Ssd)),
              Captions({OptionId::DisableSuperfetch, OptionId::DisablePrefetcher, OptionId::EnlargeFileCache}));
    // Nothing changes at all.
    EXPECT_TRUE(HarmfulChanges(session, session.applied, kWindows11Ssd).empty());
}

TEST(HarmfulChanges, UntickingANotRecommendedTickIsFine) {
    OptionSession session = FreshWindows11();
    // Everything is applied, and the four boxes below are then unticked.
    session.applied = EveryBox();
    OptionSet wanted = session.applied;
    for (const OptionId id : {OptionId::DisableSuperfetch, OptionId::DisableSystemRestore,
                              OptionId::DisableDefragService, OptionId::DisableHibernation}) {
        wanted.Set(id, false);
    }
    // Unticking a box that is advised against moves away from a harmful state, so nothing is
    // listed.
    EXPECT_TRUE(HarmfulChanges(session, wanted, kWindows11Ssd).empty());
}

TEST(HarmfulChanges, LockedBoxesAndTrimNeverCount) {
    OptionSession session = FreshWindows11();
    // No defragmentation service, the server edition: both boxes locked, ticked.
    session.facts.locked = {OptionId::DisableDefragService, OptionId::DisableSystemRestore};
    session.applied.Set(OptionId::DisableDefragService, true);
    OptionSet wanted = EveryBox();
    wanted.Set(OptionId::DisableDefragService, false);
    // Unticking Trim is not listed either, even though Trim is applied.
    wanted.Set(OptionId::EnableTrim, false);
    const auto captions = Captions(HarmfulChanges(session, wanted, kWindows11Ssd));
    EXPECT_EQ(captions,
              Captions({OptionId::DisableSuperfetch, OptionId::DisablePrefetcher, OptionId::EnlargeFileCache}));
}

TEST(HarmfulChanges, NeutralChangesAreNotListed) {
    OptionSession session = FreshWindows11();
    session.facts.windowsVersion = L"6.1";
    // On Windows 7 with an SSD only switching off system protection is advised against.
    EXPECT_EQ(Captions(HarmfulChanges(session, EveryBox(), kWindows7Ssd)), Captions({OptionId::DisableSystemRestore}));
}

TEST(HarmfulChanges, DependOnTheDiskAndTheBattery) {
    const OptionSession session = FreshWindows11();
    OptionSet wanted = session.applied;
    // These four moves are neutral on an SSD without a battery. The disk kind and the battery turn
    // them harmful.
    for (const OptionId id : {OptionId::DisableBootDefrag, OptionId::DisableLayoutIni, OptionId::DisableHibernation,
                              OptionId::KeepKernelInMemory}) {
        wanted.Set(id, true);
    }
    EXPECT_TRUE(HarmfulChanges(session, wanted, kWindows11Ssd).empty());
    // On an HDD, turning off boot defragmentation and the layout file are advised against.
    EXPECT_EQ(Captions(HarmfulChanges(session, wanted, {WindowsRelease::Windows11, DiskKind::Hdd, false})),
              Captions({OptionId::DisableBootDefrag, OptionId::DisableLayoutIni}));
    // With a battery, turning off hibernation is advised against.
    EXPECT_EQ(Captions(HarmfulChanges(session, wanted, {WindowsRelease::Windows11, DiskKind::Ssd, true})),
              Captions({OptionId::DisableHibernation}));
}

TEST(HarmfulChanges, AnArmedPageFileRemovalIsListedWhileThereIsAPageFile) {
    const struct {
        const char* what;
        PageFileState pageFile;
        bool armed;
        bool listed;
    } cases[] = {
        {"armed, page file present", PageFileState::PageFilePresent, true, true},
        {"not armed", PageFileState::PageFilePresent, false, false},
        {"armed, removal already applied", PageFileState::RemovalPending, true, false},
        {"armed, no page file", PageFileState::NoPageFile, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OptionSession session = FreshWindows11();
        // The wanted ticks equal the applied ones, so only the armed special action could appear.
        // It is listed only while the page file is still present.
        session.facts.pageFileState = c.pageFile;
        session.armed.removePageFile = c.armed;
        // AHCI is recommended: armed or not, it is never listed.
        session.armed.enableAhci = true;
        session.facts.ahciState = AhciState::CanEnable;
        const std::vector<HarmfulChange> changes = HarmfulChanges(session, session.applied, kWindows11Ssd);
        if (!c.listed) {
            EXPECT_TRUE(changes.empty());
            continue;
        }
        // The single entry is the page-file removal, counted as a tick and carrying its own
        // reason.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].subject, AdviceSubject{SpecialAction::RemovePageFile});
        EXPECT_TRUE(changes[0].ticks);
        EXPECT_EQ(changes[0].reason, AdviceFor(SpecialAction::RemovePageFile, kWindows11Ssd).reason);
    }
}

TEST(HarmfulChanges, TheSpecialActionComesAfterTheBoxes) {
    OptionSession session = FreshWindows11();
    session.armed.removePageFile = true;
    const auto captions = Captions(HarmfulChanges(session, EveryBox(), kWindows11Ssd));
    // The five harmful boxes come first and the page-file removal last, which makes six.
    ASSERT_EQ(captions.size(), 6u);
    EXPECT_EQ(captions.back(), SubjectCaption(SpecialAction::RemovePageFile, texts::Language::Russian));
}

// The context of a sandbox profile as start-up would build it: the version and build number
// its registry names, an SSD, no battery.
AdviceContext ProfileContext(OptionEngineWorld& world) {
    // Reads the release and the build number the profile's registry holds under the
    // current-version key.
    const auto key =
        platform::RegKey::Open(world.registry, platform::RegistryRoot::LocalMachine, paths::kCurrentVersionKey);
    return AdviceContextFor(key->ReadString(L"CurrentVersion"), key->ReadString(kBuildNumberValueName), {false, true},
                            false);
}

struct ProfileCase {
    const char* what;
    MachineProfile profile;
    bool afterApplyingEverything;
    // When set, this is the text the Trim query answers with. When empty, the profile's own answer
    // stands.
    std::optional<std::string> trimAnswer = std::nullopt;
};

TEST(RecommendedTicks, OnTheSandboxProfiles) {
    const ProfileCase cases[] = {
        {"Windows 11, as found", MachineProfile::Windows11, false},
        {"Windows 11, after ticking everything", MachineProfile::Windows11, true},
        {"Windows 11 with Trim off", MachineProfile::Windows11, false, "NTFS DisableDeleteNotify = 1\r\n"},
        {"Windows 7, as found", MachineProfile::Windows7, false},
        {"Windows 7, after ticking everything", MachineProfile::Windows7, true},
        {"Windows 8.1 with Trim off", MachineProfile::Windows81, false},
        {"Windows 7 without the services", MachineProfile::WithoutServices, true},
        {"server edition", MachineProfile::ServerEdition, true},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.what);
        OptionEngineWorld world;
        // Each case gets a fresh world, so no apply leaks into the next profile.
        testing::SeedProfile(world, c.profile);
        if (c.trimAnswer) world.AnswerTrimQuery(c.trimAnswer);
        world.OpenWindow();
        // Applies every box that is open to change. The advice then starts from a system that
        // already holds those states.
        if (c.afterApplyingEverything) static_cast<void>(world.Apply(testing::EveryOpenBox(world, true)));
        const AdviceContext context = ProfileContext(world);
        // The ticks the window shows for the system state, before any advice.
        const OptionSet held = world.Ticks();

        const OptionSet ticks = RecommendedTicks(world.session, context);
        for (const OptionId id : kAllOptions) {
            SCOPED_TRACE(ToUtf8(std::wstring(SubjectCaption(id, texts::Language::Russian))));
            const Verdict verdict = AdviceFor(id, context).verdict;
            // Locked and neutral boxes must match the held tick. Every other box must be ticked
            // exactly when it is recommended.
            if (world.Locked(id) || verdict == Verdict::Neutral) {
                EXPECT_EQ(ticks.Contains(id), held.Contains(id)) << "as the system holds it";
            } else {
                EXPECT_EQ(ticks.Contains(id), verdict == Verdict::Recommended);
            }
        }
    }
}

TEST(RecommendedTicks, Windows11UnticksTheDefragmentationServiceAndSystemProtectionAndTicksTrim) {
    OptionEngineWorld world;
    testing::SeedProfile(world, MachineProfile::Windows11);
    // Trim is reported off, and applying every open box then ticks the defragmentation service and
    // system restore.
    world.AnswerTrimQuery("NTFS DisableDeleteNotify = 1\r\n");
    world.OpenWindow();
    static_cast<void>(world.Apply(testing::EveryOpenBox(world, true)));
    ASSERT_TRUE(world.Ticked(OptionId::DisableDefragService));
    ASSERT_TRUE(world.Ticked(OptionId::DisableSystemRestore));
    const AdviceContext context = ProfileContext(world);
    ASSERT_EQ(context.windows, WindowsRelease::Windows11);

    const OptionSet ticks = RecommendedTicks(world.session, context);
    // Both are advised against on Windows 11, so the advice unticks them even though they are
    // applied.
    EXPECT_FALSE(ticks.Contains(OptionId::DisableDefragService));
    EXPECT_FALSE(ticks.Contains(OptionId::DisableSystemRestore));
    EXPECT_FALSE(ticks.Contains(OptionId::DisableSuperfetch));
    // Trim is ticked by the advice although the query reported it off.
    EXPECT_TRUE(ticks.Contains(OptionId::EnableTrim));
    // Neutral boxes stay as the apply left them.
    EXPECT_TRUE(ticks.Contains(OptionId::KeepKernelInMemory));
    EXPECT_TRUE(ticks.Contains(OptionId::DisableShortNames));
}

TEST(RecommendedTicks, Windows7LeavesTheDefragmentationServiceAsTheSystemHoldsIt) {
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "service disabled" : "service on");
        OptionEngineWorld world;
        testing::SeedProfile(world, MachineProfile::Windows7);
        world.OpenWindow();
        // The service is disabled only in the second pass, so the advice is checked against both
        // system states.
        if (ticked) static_cast<void>(world.Apply(world.TicksWith(OptionId::DisableDefragService, true)));
        ASSERT_EQ(world.Ticked(OptionId::DisableDefragService), ticked);
        const AdviceContext context = ProfileContext(world);
        ASSERT_EQ(context.windows, WindowsRelease::Windows7);
        // The box is neutral on Windows 7, so the advice follows the system's state in both
        // passes.
        EXPECT_EQ(RecommendedTicks(world.session, context).Contains(OptionId::DisableDefragService), ticked);
    }
}

TEST(RecommendedTicks, LockedBoxesKeepTheirTick) {
    OptionEngineWorld world;
    testing::SeedProfile(world, MachineProfile::ServerEdition);
    world.OpenWindow();
    // On the server edition, system restore is locked and ticked.
    ASSERT_TRUE(world.Locked(OptionId::DisableSystemRestore));
    ASSERT_TRUE(world.Ticked(OptionId::DisableSystemRestore));
    EXPECT_TRUE(RecommendedTicks(world.session, ProfileContext(world)).Contains(OptionId::DisableSystemRestore));
}

TEST(RecommendedTicks, TrimStaysOnWhereItIsNotAdvised) {
    OptionSession session = FreshWindows11();
    const OptionSet ticks = RecommendedTicks(session, {WindowsRelease::Windows11, DiskKind::Hdd, false});
    // On an HDD Trim is not advised, so it keeps the state the system holds. It stays ticked while
    // enabled.
    EXPECT_TRUE(ticks.Contains(OptionId::EnableTrim));
    session.facts.trimEnabled = false;
    session.applied.Set(OptionId::EnableTrim, false);
    // Once Trim is both off and unapplied, the advice leaves it off.
    EXPECT_FALSE(
        RecommendedTicks(session, {WindowsRelease::Windows11, DiskKind::Hdd, false}).Contains(OptionId::EnableTrim));
}

TEST(RecommendedTicks, OnAnHddAndOnALaptop) {
    OptionSession session = FreshWindows11();
    session.applied = EveryBox();
    // Everything is applied. On an HDD without a battery, the six boxes below are advised against
    // and get unticked.
    const OptionSet onHdd = RecommendedTicks(session, {WindowsRelease::Windows7, DiskKind::Hdd, false});
    for (const OptionId id :
         {OptionId::DisableSuperfetch, OptionId::DisablePrefetcher, OptionId::DisableBootDefrag,
          OptionId::DisableLayoutIni, OptionId::DisableDefragService, OptionId::DisableSystemRestore}) {
        EXPECT_FALSE(onHdd.Contains(id)) << ToUtf8(std::wstring(SubjectCaption(id, texts::Language::Russian)));
    }
    // Hibernation stays ticked on an HDD with no battery. With a battery on an SSD, the next line
    // expects it unticked.
    EXPECT_TRUE(onHdd.Contains(OptionId::DisableHibernation));
    EXPECT_FALSE(RecommendedTicks(session, {WindowsRelease::Windows7, DiskKind::Ssd, true})
                     .Contains(OptionId::DisableHibernation));
}

}  // namespace
}  // namespace quillmere::options
