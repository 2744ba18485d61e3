/*
 * Tests saving and loading the option state file: fourteen '0' or '1' characters, one per option
 * box in screen order, kept in a file named Save in the current directory. The fixture starts a
 * whole ProgramWorld per case and clicks the save and load links as the window system would, so a
 * thrown failure reaches the error report while outcomes show as notices that disable the main
 * window until acknowledged. Cases cover the file layout, refusal while changes wait for an apply,
 * locked boxes and missing values, accepted and damaged encodings, the encoding kept for the next
 * save, and file system failures. Helpers translate between screen-order strings and OptionSet.
 */
#include "persistence/option_state_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_catalogue.h"
#include "platform/text_file.h"
#include "platform/toolkit/error_report.h"
#include "support/program_world.h"
#include "ui/message_dialog.h"

namespace quillmere::persistence {
namespace {

// The outcome notice's texts, as the window shows them in Russian.
constexpr wchar_t kStateSavedText[] = L"Состояние опций успешно сохранено.";
constexpr wchar_t kStateLoadedText[] = L"Состояние опций успешно загружено.";
constexpr wchar_t kChangesNotAppliedText[] = L"Кнопка \"Применить изменения\" не была нажата.";

using Bytes = std::vector<std::uint8_t>;
using options::OptionId;
using options::OptionSet;
using options::SystemFacts;
using platform::TextEncoding;

// Where the file lands while the current directory stays as Start leaves it; a test that moves the
// current directory moves the file with it.
constexpr wchar_t kSavePath[] = L"C:\\Quillmere\\Save";

// One byte per character, with no mark and no line end, as a bare ANSI file.
Bytes Ascii(std::string_view text) { return {text.begin(), text.end()}; }

Bytes Encoded(std::wstring_view text, TextEncoding encoding) { return platform::EncodeTextFile(text, encoding); }

// A pattern with "1" only at the given 1-based position.
std::wstring OneAt(std::size_t position) {
    // position must lie from 1 to kStateLength; OneAt(1) gives "1" followed by thirteen "0".
    std::wstring text(kStateLength, L'0');
    text[position - 1] = L'1';
    return text;
}

std::wstring Inverse(std::wstring_view text) {
    std::wstring inverse(text);
    // Any character other than '1' becomes '1', not only '0'.
    for (wchar_t& c : inverse) c = c == L'1' ? L'0' : L'1';
    return inverse;
}

// Positions are 1-based like the file, so position 1 is the first entry of ScreenOrder.
OptionId OptionAt(std::size_t position) { return options::ScreenOrder()[position - 1]; }

// Ticks given as "0"/"1" in screen order.
OptionSet TicksOf(std::wstring_view screenOrder) {
    OptionSet ticks;
    // Reads exactly kStateLength characters, so screenOrder must be at least that long.
    for (std::size_t i = 0; i < kStateLength; ++i) ticks.Set(OptionAt(i + 1), screenOrder[i] == L'1');
    return ticks;
}

std::wstring ScreenOrderOf(const OptionSet& ticks) {
    std::wstring text;
    for (std::size_t i = 1; i <= kStateLength; ++i) text += ticks.Contains(OptionAt(i)) ? L'1' : L'0';
    return text;
}

// The three options whose values may be missing, all present.
OptionSet AllValuesPresent() {
    return {OptionId::DisableSystemRestore, OptionId::DisableLayoutIni, OptionId::DisableBootDefrag};
}

// The whole program, opened on a known window: no box locked and every box unticked, Trim
// off, the three optional values present, nothing waiting for an apply.
// Its methods are public so that the cases of a table can act on it.
class OptionStateFileTest : public ::testing::Test {
public:
    void SetUp() override { Open(); }

    // A fresh program on a fresh machine, for each case of a table.
    void Open() {
        // A new world per call drops the previous program, its files and its recorded message
        // boxes, so the cases of a table cannot see each other.
        world = std::make_unique<testing::ProgramWorld>();
        world->Start();
        // valuesPresent and locked are overwritten after Start so the probe's findings on the
        // seeded machine do not decide the case; Arrange then shows every box unticked.
        Facts().valuesPresent = AllValuesPresent();
        Facts().locked = {};
        Arrange(L"00000000000000");
        // Start must leave no message box, otherwise the later counts of message boxes would be
        // off.
        ASSERT_TRUE(world->windows.messageBoxes.empty());
    }

    ui::MainWindow& Main() { return world->Main(); }
    options::OptionSession& Session() { return Main().Session(); }
    SystemFacts& Facts() { return Session().facts; }
    toolkit::CheckBox& Box(OptionId id) { return Main().OptionBox(id); }
    toolkit::CheckBox& BoxAt(std::size_t position) { return Box(OptionAt(position)); }
    ui::MessageDialog& Outcome() { return world->program->StateFileNotice(); }
    ui::MessageDialog& Damaged() { return world->program->DamagedFileNotice(); }

    // Sets the ticks, given in screen order, as the probe or the last apply left them:
    // nothing waits for an apply. As they leave it, Trim is on exactly where its box is
    // ticked; while it is on, its box cannot be unticked.
    void Arrange(std::wstring_view ticks) {
        // applied is what the boxes are compared against, so setting it from the same ticks leaves
        // nothing pending; ShowSession then redraws the boxes from the session.
        Session().applied = TicksOf(ticks);
        Facts().trimEnabled = Session().applied.Contains(OptionId::EnableTrim);
        Main().ShowSession();
    }

    // Locks a box the way the probe does: ticked, and kept so.
    void Lock(OptionId id) {
        // Locking goes through the session rather than a click because a locked box is disabled
        // and cannot be clicked.
        Facts().locked.Set(id, true);
        Session().applied.Set(id, true);
        Main().ShowSession();
    }

    // The ticks in screen order.
    std::wstring Ticks() { return ScreenOrderOf(Main().Ticks()); }

    // Clicks dispatched as the window system dispatches them: a failure goes to the error report.
    void Click(toolkit::Control& control) {
        // RunReportingFailures catches what the click throws and passes it to the application's
        // error report, which the fake window system records in messageBoxes.
        toolkit::RunReportingFailures(world->application, [&] { control.UserClick(); });
    }
    void Save() { Click(Main().ControlOf(ui::WindowRole::SaveLink)); }
    void Load() { Click(Main().ControlOf(ui::WindowRole::LoadLink)); }
    void Acknowledge(ui::MessageDialog& notice) {
        // The notice must be showing; clicking its message closes it, and the main window must be
        // usable again so the next step starts enabled.
        ASSERT_TRUE(notice.Visible());
        notice.message.UserClick();
        ASSERT_TRUE(Main().Enabled());
    }
    // nullopt while no file exists at kSavePath.
    std::optional<Bytes> File() { return world->files.FileBytes(kSavePath); }
    void PutFile(Bytes bytes) { world->files.AddFile(kSavePath, std::move(bytes)); }

    // Nothing is shown, the window stays usable.
    void ExpectNoNotice() {
        EXPECT_FALSE(Outcome().Visible());
        EXPECT_FALSE(Damaged().Visible());
        EXPECT_TRUE(Main().Enabled());
    }

    void ExpectOutcomeNotice(std::wstring_view text) {
        EXPECT_TRUE(Outcome().Visible());
        EXPECT_EQ(Outcome().message.Caption(), text);
        EXPECT_EQ(Outcome().Position(), toolkit::FormPosition::MainFormCenter);
        EXPECT_FALSE(Damaged().Visible());
        EXPECT_FALSE(Main().Enabled());
        EXPECT_TRUE(world->windows.messageBoxes.empty());
    }

    // Saves onto an earlier file and tells whether the save was refused; the notice is acknowledged.
    bool SaveIsRefused() {
        // The earlier bytes differ from what an accepted save writes in these cases, so a save
        // that writes normally leaves different bytes.
        const Bytes earlier = Ascii("10101010101010");
        PutFile(earlier);
        Save();
        // Refusal is judged by the notice text and cross-checked against the file: refused means
        // the earlier bytes are untouched, accepted means they changed.
        const bool refused = Outcome().message.Caption() == kChangesNotAppliedText;
        EXPECT_EQ(File() == earlier, refused) << "a refused save writes nothing, an accepted one writes";
        Acknowledge(Outcome());
        return refused;
    }

    std::unique_ptr<testing::ProgramWorld> world;
};

// Patterns worth a round trip: the extremes, the template, each position alone, stripes.
std::vector<std::wstring> RoundTripPatterns() {
    // The seven fixed patterns plus each single "1" and its inverse give 7 + 2 × 14 = 35 patterns.
    std::vector<std::wstring> patterns = {
        L"00000000000000", L"11111111111111", std::wstring(kStateTemplate), L"11111111111110", L"10101010101010",
        L"01010101010101", L"11100011100011",
    };
    for (std::size_t position = 1; position <= kStateLength; ++position) {
        patterns.push_back(OneAt(position));
        patterns.push_back(Inverse(OneAt(position)));
    }
    return patterns;
}

TEST_F(OptionStateFileTest, EachBoxIsStoredAtItsPositionFromTheTopOfTheWindow) {
    // The expected screen order is written out here so that ScreenOrder and the catalogue's
    // positions are checked against a list kept apart from them.
    const OptionId boxAt[] = {
        OptionId::EnableTrim,           OptionId::DisableSuperfetch,
        OptionId::DisablePrefetcher,    OptionId::KeepKernelInMemory,
        OptionId::EnlargeFileCache,     OptionId::RaiseNtfsMemoryLimit,
        OptionId::DisableBootDefrag,    OptionId::DisableLayoutIni,
        OptionId::DisableShortNames,    OptionId::DisableSearchIndexing,
        OptionId::DisableHibernation,   OptionId::DisableSystemRestore,
        OptionId::DisableDefragService, OptionId::KeepPageFileAtShutdown,
    };
    int previousTop = -1;
    for (std::size_t position = 1; position <= kStateLength; ++position) {
        SCOPED_TRACE(::testing::Message() << "position " << position);
        // A fresh program per position, so the single tick of one position cannot remain for the
        // next.
        Open();
        const OptionId id = OptionAt(position);
        ASSERT_EQ(id, boxAt[position - 1]);
        // The catalogue's statePosition must equal the 1-based position in the file.
        EXPECT_EQ(options::Option(id).statePosition, static_cast<int>(position));
        // Tops must strictly increase along the positions, so file order is also top-to-bottom
        // order on the screen.
        EXPECT_GT(Box(id).Top(), previousTop);
        previousTop = Box(id).Top();

        Arrange(OneAt(position));
        Save();
        // Saving must leave the ticks as they were.
        ASSERT_EQ(Ticks(), OneAt(position));
        const std::wstring expected = OneAt(position);
        // The wide pattern narrows byte for byte because it holds only '0' and '1'.
        EXPECT_EQ(world->files.FileText(kSavePath), std::string(expected.begin(), expected.end()));
    }
}

TEST_F(OptionStateFileTest, SaveWritesTheFourteenTicksInScreenOrderAsBareBytes) {
    for (const std::wstring& pattern : RoundTripPatterns()) {
        Arrange(pattern);
        Save();
        const std::string expected(pattern.begin(), pattern.end());
        EXPECT_EQ(world->files.FileText(kSavePath), expected);
        ExpectOutcomeNotice(kStateSavedText);
        // The main window stays disabled while the notice shows, so it is acknowledged before the
        // next save.
        Acknowledge(Outcome());
    }
}

TEST_F(OptionStateFileTest, SavedTicksLoadBackOnAWindowWithOtherTicks) {
    for (const std::wstring& pattern : RoundTripPatterns()) {
        Arrange(pattern);  // a ticked Trim box is saved where Trim is on
        Save();
        Acknowledge(Outcome());

        // The inverse differs at every position, so a passing load must have set every box.
        Arrange(Inverse(pattern));
        // Arrange switched Trim on wherever the inverse ticks it; switching it off lets the Trim
        // position load as well.
        Facts().trimEnabled = false;  // and loaded where it is off
        Load();
        EXPECT_EQ(Ticks(), pattern);
        ExpectOutcomeNotice(kStateLoadedText);
        Acknowledge(Outcome());
    }
}

TEST_F(OptionStateFileTest, SavingTwiceWithoutChangesWritesTheSameBytes) {
    Arrange(L"01101001100101");
    Save();
    Acknowledge(Outcome());
    // The first file is kept to compare against the second save.
    const std::optional<Bytes> first = File();
    Save();
    EXPECT_EQ(File(), first);
    ASSERT_TRUE(first.has_value());
    // Exactly fourteen bytes: a fresh run writes no mark and no line end.
    EXPECT_EQ(first->size(), kStateLength);
}

struct WriterCase {
    const char* name;
    std::wstring ticks;
    std::vector<OptionId> locked;
    std::wstring expected;
};

// Locked boxes are not taken from the ticks: their position gets the template's character instead.
// With all fourteen ticked and all four lockable boxes locked, positions 10, 12 and 13 take the
// template's '0' and position 14 its '1', giving 11111111101001.
TEST_F(OptionStateFileTest, LockedBoxesTheWriterSkipsKeepTheTemplatesCharacter) {
    const WriterCase cases[] = {
        {"nothing locked, nothing ticked", L"00000000000000", {}, L"00000000000000"},
        {"page-file box locked", L"00000000000000", {OptionId::KeepPageFileAtShutdown}, L"00000000000001"},
        {"page-file box locked, all ticked", L"11111111111111", {OptionId::KeepPageFileAtShutdown}, L"11111111111111"},
        {"indexing box locked", L"11111111111111", {OptionId::DisableSearchIndexing}, L"11111111101111"},
        {"system protection box locked", L"11111111111111", {OptionId::DisableSystemRestore}, L"11111111111011"},
        {"defragmentation service box locked", L"11111111111111", {OptionId::DisableDefragService}, L"11111111111101"},
        {"all four boxes locked",
         L"11111111111111",
         {OptionId::DisableSearchIndexing, OptionId::DisableSystemRestore, OptionId::DisableDefragService,
          OptionId::KeepPageFileAtShutdown},
         L"11111111101001"},
    };
    for (const auto& c : cases) {
        Open();
        Arrange(c.ticks);
        for (const OptionId id : c.locked) {
            Lock(id);
            // Locking must disable the box, which is what keeps a user click from changing it.
            ASSERT_FALSE(Box(id).Enabled()) << c.name;
        }
        Save();
        EXPECT_EQ(world->files.FileText(kSavePath), std::string(c.expected.begin(), c.expected.end())) << c.name;
        // Locked boxes do not block the save.
        EXPECT_EQ(Outcome().message.Caption(), kStateSavedText) << c.name;
    }
}

// StateTextOf keeps a tick only where the box is unlocked and, for the three options whose values
// may be missing, the value is present. With every box ticked and no boot-defragmentation value,
// position 7 becomes '0'; without the Layout.ini value too, position 8 does as well. A missing
// system protection value gives '0' at position 12 whether or not the box is locked. Trim being
// off does not matter to the text.
TEST(StateTextOf, TakesEachTickOnlyWhereItsConditionHolds) {
    const OptionSet all = TicksOf(L"11111111111111");
    const OptionSet none;
    const auto facts = [](OptionSet valuesPresent, OptionSet locked) {
        SystemFacts result;
        result.valuesPresent = valuesPresent;
        result.locked = locked;
        return result;
    };
    const struct {
        const char* name;
        OptionSet ticks;
        SystemFacts facts;
        std::wstring expected;
    } cases[] = {
        {"every value present", all, facts(AllValuesPresent(), {}), L"11111111111111"},
        {"no boot-defragmentation value", all, facts({OptionId::DisableSystemRestore, OptionId::DisableLayoutIni}, {}),
         L"11111101111111"},
        {"neither boot nor Layout.ini value", all, facts({OptionId::DisableSystemRestore}, {}), L"11111100111111"},
        {"no system protection value", all, facts({OptionId::DisableLayoutIni, OptionId::DisableBootDefrag}, {}),
         L"11111111111011"},
        {"system protection locked and without its value", all,
         facts({OptionId::DisableLayoutIni, OptionId::DisableBootDefrag}, {OptionId::DisableSystemRestore}),
         L"11111111111011"},
        // The template's "1" stands for the page-file box whatever its tick.
        {"unticked page-file box locked", none, facts(AllValuesPresent(), {OptionId::KeepPageFileAtShutdown}),
         L"00000000000001"},
        {"Trim ticked while off", TicksOf(L"10000000000000"), facts(AllValuesPresent(), {}), L"10000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(StateTextOf(c.ticks, c.facts), c.expected) << c.name;
}

struct RefusalCase {
    const char* name;
    std::function<void(OptionStateFileTest&)> act;
    bool refused;
};

TEST_F(OptionStateFileTest, SaveIsRefusedWhileChangesWaitForAnApply) {
    using Test = OptionStateFileTest;
    // Builds a case action that clicks the given box as the user would.
    const auto click = [](OptionId id) { return [id](Test& t) { t.Box(id).UserClick(); }; };
    const RefusalCase cases[] = {
        {"nothing changed", [](Test&) {}, false},
        {"Superfetch ticked by the user", click(OptionId::DisableSuperfetch), true},
        {"a box ticked and unticked again",
         [](Test& t) {
             t.Box(OptionId::DisableSuperfetch).UserClick();
             t.Box(OptionId::DisableSuperfetch).UserClick();
         },
         false},
        {"page-file removal armed", [](Test& t) { t.Click(t.Main().ControlOf(ui::WindowRole::PageFileLink)); }, true},
        {"AHCI mode armed",
         [](Test& t) {
             // AHCI is made available and shown first so that its link is enabled and the click
             // arms it.
             t.Facts().ahciState = options::AhciState::CanEnable;
             t.Main().ShowSession();
             t.Click(t.Main().ControlOf(ui::WindowRole::AhciLink));
         },
         true},
        {"Trim ticked while off",
         [](Test& t) {
             // Trim must be off for its tick to count as a change.
             t.Facts().trimEnabled = false;
             t.Box(OptionId::EnableTrim).UserClick();
         },
         true},
        {"Trim box clicked while on",
         [](Test& t) {
             // With Trim on, Arrange ticks the box and it cannot be unticked, so the click leaves
             // nothing pending.
             t.Arrange(L"10000000000000");
             t.Box(OptionId::EnableTrim).UserClick();
         },
         false},
        {"system protection ticked without its value",
         [](Test& t) {
             // Without its value, a ticked system protection box waits for an apply.
             t.Facts().valuesPresent.Set(OptionId::DisableSystemRestore, false);
             t.Box(OptionId::DisableSystemRestore).UserClick();
         },
         true},
        {"system protection locked without its value",
         [](Test& t) {
             // The same box without its value, when locked, goes into applied and so leaves
             // nothing pending.
             t.Facts().valuesPresent.Set(OptionId::DisableSystemRestore, false);
             t.Lock(OptionId::DisableSystemRestore);
         },
         false},
        {"Layout.ini ticked without its value",
         [](Test& t) {
             t.Facts().valuesPresent.Set(OptionId::DisableLayoutIni, false);
             t.Box(OptionId::DisableLayoutIni).UserClick();
         },
         true},
        {"boot defragmentation ticked without its value",
         [](Test& t) {
             t.Facts().valuesPresent.Set(OptionId::DisableBootDefrag, false);
             t.Box(OptionId::DisableBootDefrag).UserClick();
         },
         true},
    };
    for (const auto& c : cases) {
        Open();
        c.act(*this);
        // The act must leave no notice open, or the save click would land on a disabled window.
        ASSERT_TRUE(Main().Enabled()) << c.name;
        EXPECT_EQ(SaveIsRefused(), c.refused) << c.name;
    }
}

TEST_F(OptionStateFileTest, RefusalWritesNoFileAndSaysWhy) {
    // The box starts unticked, so this click makes a change that waits for an apply.
    Box(OptionId::KeepKernelInMemory).UserClick();
    Save();
    // No file existed before, and a refused save must not create one.
    EXPECT_FALSE(world->files.HasFile(kSavePath));
    ExpectOutcomeNotice(L"Кнопка \"Применить изменения\" не была нажата.");
}

TEST_F(OptionStateFileTest, SaveIsAllowedAgainOnceTheChangesAreApplied) {
    Box(OptionId::KeepKernelInMemory).UserClick();
    Save();
    ASSERT_EQ(Outcome().message.Caption(), kChangesNotAppliedText);
    Acknowledge(Outcome());

    Click(Main().ControlOf(ui::WindowRole::ApplyButton));
    // The apply shows its own notice, which must be acknowledged before the save link can be
    // clicked.
    Acknowledge(world->program->AppliedNotice());
    Save();
    EXPECT_EQ(Outcome().message.Caption(), kStateSavedText);
    ASSERT_TRUE(world->files.HasFile(kSavePath));
    // Index 3 is position 4, the KeepKernelInMemory box ticked above and now applied.
    EXPECT_EQ(world->files.FileText(kSavePath).value()[3], '1');
}

struct AcceptedCase {
    const char* name;
    Bytes bytes;
};

TEST_F(OptionStateFileTest, LoadTakesTheFirstLineInAnyEncodingAndIgnoresTheRest) {
    const std::wstring pattern = L"01101001100101";
    // Each case encodes the same pattern with a different encoding or first-line ending; only the
    // first line must decide the ticks.
    const AcceptedCase cases[] = {
        {"ANSI, bare", Encoded(pattern, TextEncoding::Ansi)},
        {"ANSI, CR LF and more lines", Encoded(pattern + L"\r\nanything\r\n\r\n42", TextEncoding::Ansi)},
        {"ANSI, LF", Encoded(pattern + L"\n00", TextEncoding::Ansi)},
        {"ANSI, CR", Encoded(pattern + L"\rx", TextEncoding::Ansi)},
        {"ANSI, Cyrillic after the line", Encoded(pattern + L"\r\n\u0422\u0435\u0441\u0442", TextEncoding::Ansi)},
        {"binary after the line",
         [&] {
             Bytes bytes = Encoded(pattern + L"\n", TextEncoding::Ansi);
             // Raw bytes after the first line end must not spoil the load.
             bytes.insert(bytes.end(), {0x00, 0xFF, 0xFE, 0x80});
             return bytes;
         }()},
        {"UTF-8 mark", Encoded(pattern, TextEncoding::Utf8)},
        {"UTF-8 mark, CR LF", Encoded(pattern + L"\r\n\u0414", TextEncoding::Utf8)},
        {"UTF-16 little-endian mark", Encoded(pattern, TextEncoding::Utf16Le)},
        {"UTF-16 little-endian mark, LF", Encoded(pattern + L"\nrest", TextEncoding::Utf16Le)},
        {"UTF-16 big-endian mark", Encoded(pattern, TextEncoding::Utf16Be)},
        {"UTF-16 big-endian mark, CR", Encoded(pattern + L"\r", TextEncoding::Utf16Be)},
    };
    for (const auto& c : cases) {
        Open();
        // Trim is off so that every position of the pattern may load.
        Facts().trimEnabled = false;
        PutFile(c.bytes);
        Load();
        EXPECT_EQ(Ticks(), pattern) << c.name;
        EXPECT_EQ(Outcome().message.Caption(), kStateLoadedText) << c.name;
        EXPECT_TRUE(Outcome().Visible()) << c.name;
        EXPECT_FALSE(Damaged().Visible()) << c.name;
    }
}

TEST_F(OptionStateFileTest, DamagedFileShowsTheDamageNoticeAndChangesNoTick) {
    // Only a first line of exactly fourteen '0' or '1' characters after decoding is accepted.
    // Wrong length, any other character, an empty first line, UTF-16 without a mark, a mark with
    // nothing after it and invalid UTF-8 all count as damage.
    const AcceptedCase cases[] = {
        {"empty file", {}},
        {"13 characters", Ascii("1111111111111")},
        {"15 characters", Ascii("111111111111111")},
        {"13 characters, then a line end", Ascii("1111111111111\r\n1")},
        {"15 characters, then a line end", Ascii("111111111111111\r\n")},
        {"a letter", Ascii("11111a11111111")},
        {"a blank", Ascii("1111111 111111")},
        {"a leading blank", Ascii(" 1111111111111")},
        {"a tab", Ascii("1111111111111\t")},
        {"a 2", Ascii("11111111111112")},
        {"Cyrillic O in ANSI", {'1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', '1', 0xCE}},
        {"empty first line, ticks on the second", Ascii("\r\n11111111111111")},
        {"a NUL byte", {'1', '1', '1', '1', '1', '1', '1', 0x00, '1', '1', '1', '1', '1', '1'}},
        {"UTF-16 text without a mark",
         [] {
             Bytes bytes = Encoded(L"11111111111111", TextEncoding::Utf16Le);
             // Drops the two-byte mark, leaving UTF-16 text with no mark.
             return Bytes(bytes.begin() + 2, bytes.end());
         }()},
        {"UTF-8 mark alone", {0xEF, 0xBB, 0xBF}},
        {"UTF-16 mark alone", {0xFF, 0xFE}},
        {"UTF-8 full-width one", Encoded(L"1111111111111\uFF11", TextEncoding::Utf8)},
        {"UTF-16 with a letter", Encoded(L"111111111111x1", TextEncoding::Utf16Le)},
        {"UTF-16 big-endian read as little-endian would be",
         [] {
             Bytes bytes = Encoded(L"11111111111111", TextEncoding::Utf16Be);
             // Big-endian text behind a little-endian mark decodes to other characters.
             bytes[0] = 0xFF;
             bytes[1] = 0xFE;
             return bytes;
         }()},
        {"a character beyond the basic plane", Encoded(L"1111111111111\U0001F600", TextEncoding::Utf8)},
        // Invalid UTF-8 must not decode to the characters the file is made of.
        {"UTF-8 overlong \"1\"",
         [] {
             Bytes bytes = Encoded(L"1111111111111", TextEncoding::Utf8);
             // C0 B1 is the overlong two-byte form of '1', so only a decoder that accepts overlong
             // forms would see fourteen '1' characters.
             bytes.insert(bytes.end(), {0xC0, 0xB1});
             return bytes;
         }()},
        {"UTF-8 overlong line end before the ticks",
         [] {
             Bytes bytes = Encoded(L"", TextEncoding::Utf8);
             // E0 80 8A is the overlong three-byte form of a line feed, placed after the UTF-8
             // mark and before the ticks.
             bytes.insert(bytes.end(), {0xE0, 0x80, 0x8A});
             const Bytes ticks = Ascii("11111111111111");
             bytes.insert(bytes.end(), ticks.begin(), ticks.end());
             return bytes;
         }()},
    };
    // A pattern that differs from every file above, so an unchanged result shows that nothing was
    // loaded.
    const std::wstring ticks = L"00010110011010";
    for (const auto& c : cases) {
        Open();
        Facts().trimEnabled = false;
        Arrange(ticks);
        PutFile(c.bytes);
        Load();
        EXPECT_EQ(Ticks(), ticks) << c.name;
        EXPECT_TRUE(Damaged().Visible()) << c.name;
        EXPECT_EQ(Damaged().message.Caption(), L"Файл сохранения повреждён.") << c.name;
        EXPECT_EQ(Damaged().Position(), toolkit::FormPosition::MainFormCenter) << c.name;
        EXPECT_FALSE(Outcome().Visible()) << c.name;
        // The damage notice disables the main window and is a notice, not a message box of the
        // error report.
        EXPECT_FALSE(Main().Enabled()) << c.name;
        EXPECT_TRUE(world->windows.messageBoxes.empty()) << c.name;
        Acknowledge(Damaged());
        // A damaged load leaves nothing waiting for an apply, so the next save is accepted.
        EXPECT_FALSE(SaveIsRefused()) << c.name;
    }
}

TEST_F(OptionStateFileTest, LoadWithoutAFileDoesNothing) {
    for (const bool directoryOfThatName : {false, true}) {
        Open();
        // A folder named Save counts as no file: nothing is shown and the ticks stay.
        if (directoryOfThatName) world->files.AddDirectory(kSavePath);
        Arrange(L"11001100110011");
        Load();
        ExpectNoNotice();
        EXPECT_TRUE(world->windows.messageBoxes.empty());
        EXPECT_EQ(Ticks(), L"11001100110011");
    }
}

TEST_F(OptionStateFileTest, LoadedTicksWaitForAnApplyBeforeTheNextSave) {
    PutFile(Ascii("01000000000000"));
    // Loaded ticks that differ from the applied ones wait for an apply.
    Load();
    EXPECT_TRUE(Box(OptionId::DisableSuperfetch).Checked());
    Acknowledge(Outcome());

    Save();
    EXPECT_EQ(Outcome().message.Caption(), kChangesNotAppliedText);
    // The refused save leaves the loaded file unchanged.
    EXPECT_EQ(world->files.FileText(kSavePath), "01000000000000");
    Acknowledge(Outcome());

    // Unticked again by hand, the box no longer differs from the system.
    Box(OptionId::DisableSuperfetch).UserClick();
    Save();
    EXPECT_EQ(Outcome().message.Caption(), kStateSavedText);
    EXPECT_EQ(world->files.FileText(kSavePath), "00000000000000");
}

TEST_F(OptionStateFileTest, LoadingTheCurrentTicksChangesNothingAndConfirms) {
    Facts().trimEnabled = false;
    Arrange(L"01101101011011");
    // The file's ticks equal the applied ones, so the load changes nothing yet still shows the
    // loaded notice, and a save after it is accepted.
    PutFile(Ascii("01101101011011\r\n"));
    Load();
    EXPECT_EQ(Ticks(), L"01101101011011");
    ExpectOutcomeNotice(kStateLoadedText);
    Acknowledge(Outcome());
    EXPECT_FALSE(SaveIsRefused());
}

TEST_F(OptionStateFileTest, TrimBoxIsLoadedOnlyWhileTrimIsOff) {
    struct Case {
        bool trimEnabled;
        bool ticked;  // while Trim is on its box is ticked
        const char* file;
        bool expected;
        bool saveRefused;  // a Trim tick waits for an apply only while Trim is off
    };
    // Worked cases: with Trim on, its box stays ticked whatever the file says and nothing waits.
    // With Trim off and the box unticked, a file "1" ticks it and the save is refused. With Trim
    // off but the box ticked, a file "0" unticks it and the save is still accepted.
    const Case cases[] = {
        {true, true, "00000000000000", true, false},
        {true, true, "10000000000000", true, false},
        {false, false, "10000000000000", true, true},
        {false, true, "00000000000000", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Trim " << (c.trimEnabled ? "on" : "off") << ", ticked " << c.ticked << ", file " << c.file);
        Open();
        Arrange(c.ticked ? L"10000000000000" : L"00000000000000");
        // Set after Arrange, which would otherwise derive Trim's state from the ticks.
        Facts().trimEnabled = c.trimEnabled;
        PutFile(Ascii(c.file));
        Load();
        EXPECT_EQ(Box(OptionId::EnableTrim).Checked(), c.expected);
        Acknowledge(Outcome());
        EXPECT_EQ(SaveIsRefused(), c.saveRefused);
    }
}

TEST_F(OptionStateFileTest, LockedBoxKeepsItsTickWhateverTheFileSays) {
    // Positions of the four boxes that can be locked: search indexing, system protection,
    // defragmentation service and page file.
    const std::size_t lockablePositions[] = {10, 12, 13, 14};
    for (const std::size_t position : lockablePositions) {
        SCOPED_TRACE(::testing::Message() << "position " << position);
        Open();
        Facts().trimEnabled = false;
        Arrange(std::wstring(kStateLength, L'0'));
        Lock(OptionAt(position));
        ASSERT_EQ(Ticks(), OneAt(position));
        // The file asks for the opposite of every tick.
        PutFile(Encoded(Inverse(OneAt(position)), TextEncoding::Ansi));
        Load();
        // The file ticks every other box and unticks the locked one, which stays ticked, so all
        // fourteen show ticked.
        EXPECT_EQ(Ticks(), L"11111111111111");
        EXPECT_EQ(Outcome().message.Caption(), kStateLoadedText);
    }
}

TEST_F(OptionStateFileTest, BootAndLayoutBoxesLoadWithoutTheirValuesButBlockTheNextSave) {
    // Positions 7 and 8 are the boot-defragmentation and Layout.ini boxes. Without its value the
    // box still loads ticked, but the tick then waits for an apply and blocks the save.
    for (const std::size_t position : {std::size_t{7}, std::size_t{8}}) {
        SCOPED_TRACE(::testing::Message() << "position " << position);
        Open();
        Facts().valuesPresent.Set(OptionAt(position), false);
        PutFile(Encoded(OneAt(position), TextEncoding::Ansi));
        Load();
        EXPECT_TRUE(BoxAt(position).Checked());
        Acknowledge(Outcome());
        EXPECT_TRUE(SaveIsRefused());
    }
}

struct EncodingCase {
    const char* name;
    TextEncoding loaded;
    Bytes mark;
};

TEST_F(OptionStateFileTest, SavesAfterLoadingAMarkedFileUseItsEncoding) {
    // After loading a file, the next save uses the same encoding, mark included, and writes no
    // line end even though the loaded file had one; ANSI has an empty mark.
    const EncodingCase cases[] = {
        {"ANSI", TextEncoding::Ansi, {}},
        {"UTF-8", TextEncoding::Utf8, {0xEF, 0xBB, 0xBF}},
        {"UTF-16 little-endian", TextEncoding::Utf16Le, {0xFF, 0xFE}},
        {"UTF-16 big-endian", TextEncoding::Utf16Be, {0xFE, 0xFF}},
    };
    for (const auto& c : cases) {
        Open();
        PutFile(Encoded(L"01000000000000\r\n", c.loaded));
        Load();
        Acknowledge(Outcome());
        Arrange(L"01100000000000");
        Save();
        const Bytes expected = Encoded(L"01100000000000", c.loaded);
        EXPECT_EQ(File(), expected) << c.name;
        // Guards the slice below, which compares the first bytes of the expected file with the
        // mark.
        ASSERT_GE(expected.size(), c.mark.size());
        EXPECT_EQ(Bytes(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(c.mark.size())), c.mark)
            << c.name;
        EXPECT_EQ(Outcome().message.Caption(), kStateSavedText) << c.name;
    }
}

TEST_F(OptionStateFileTest, TheLastFileReadDecidesTheEncoding) {
    // A fresh run writes ANSI.
    Save();
    EXPECT_EQ(File(), Ascii("00000000000000"));
    Acknowledge(Outcome());

    // Whatever file was read sets the encoding, a damaged one included.
    struct Step {
        Bytes file;
        TextEncoding then;
    };
    const Step steps[] = {
        {Encoded(L"00000000000000", TextEncoding::Utf16Le), TextEncoding::Utf16Le},
        {Encoded(L"00000000000000", TextEncoding::Utf8), TextEncoding::Utf8},
        {Encoded(L"damaged", TextEncoding::Utf16Be), TextEncoding::Utf16Be},
        {Ascii("00000000000000"), TextEncoding::Ansi},
    };
    for (const auto& step : steps) {
        PutFile(step.file);
        Load();
        // A damaged file shows the damage notice instead of the outcome notice; either must be
        // acknowledged before saving.
        if (Damaged().Visible()) {
            Acknowledge(Damaged());
        } else {
            Acknowledge(Outcome());
        }
        Save();
        EXPECT_EQ(File(), Encoded(L"00000000000000", step.then));
        Acknowledge(Outcome());
    }
    // A missing file is not read and changes nothing.
    PutFile(Encoded(L"00000000000000", TextEncoding::Utf8));
    Load();
    Acknowledge(Outcome());
    ASSERT_TRUE(world->files.RemoveFile(kSavePath));
    Load();
    Save();
    EXPECT_EQ(File(), Encoded(L"00000000000000", TextEncoding::Utf8));
}

// The path is taken from the current directory at each save and load, not once at start.
TEST_F(OptionStateFileTest, FileIsNamedSaveInTheCurrentDirectoryOfTheMoment) {
    world->files.SetCurrentDirectory(L"D:\\Elsewhere");
    Save();
    EXPECT_EQ(world->files.FileText(L"D:\\Elsewhere\\Save"), "00000000000000");
    EXPECT_FALSE(world->files.HasFile(kSavePath));
    Acknowledge(Outcome());

    world->files.AddFile(L"D:\\Elsewhere\\Save", Ascii("01000000000000"));
    // The file at the old path holds other ticks and must be ignored.
    world->files.AddFile(kSavePath, Ascii("11111111111111"));
    Load();
    EXPECT_EQ(Ticks(), L"01000000000000");
}

struct FailureCase {
    const char* name;
    std::function<void(platform::MemoryFileSystem&)> arrange;
    std::wstring message;
};

// Each case makes the write fail in another way. The failure must reach the error report as
// exactly one message box with the application's title and the error icon, show no notice, leave
// the file's bytes and the ticks as they were, and not end the program.
TEST_F(OptionStateFileTest, FileThatCannotBeWrittenReachesTheErrorReport) {
    const FailureCase cases[] = {
        {"folder the user may not write to",
         [](platform::MemoryFileSystem& files) { files.MakeDirectoryReadOnly(L"C:\\Quillmere"); },
         L"Cannot write the file \"C:\\Quillmere\\Save\". Access is denied."},
        {"file another program holds",
         [](platform::MemoryFileSystem& files) {
             files.AddFile(kSavePath, Ascii("11111111111111"));
             files.MakeFileUnopenable(kSavePath);
         },
         L"Cannot write the file \"C:\\Quillmere\\Save\". The process cannot access the file because it is "
         L"being used by another process."},
        {"a folder of that name", [](platform::MemoryFileSystem& files) { files.AddDirectory(kSavePath); },
         L"Cannot write the file \"C:\\Quillmere\\Save\". Access is denied."},
        {"a read-only file",
         [](platform::MemoryFileSystem& files) {
             files.AddFile(kSavePath, Ascii("00000000000001"));
             files.MakeFileReadOnly(kSavePath);
         },
         L"Cannot write the file \"C:\\Quillmere\\Save\". Access is denied."},
    };
    for (const auto& c : cases) {
        Open();
        // Cleared so that the count of one refers to this save alone.
        world->windows.messageBoxes.clear();
        c.arrange(world->files);
        // The bytes before the save, or nullopt where no file exists, to show the failed save
        // changed nothing.
        const std::optional<Bytes> before = File();
        Arrange(L"11111111111111");
        Save();
        ASSERT_EQ(world->windows.messageBoxes.size(), 1u) << c.name;
        EXPECT_EQ(world->windows.messageBoxes[0].text, c.message) << c.name;
        EXPECT_EQ(world->windows.messageBoxes[0].caption, world->application.Title()) << c.name;
        EXPECT_EQ(world->windows.messageBoxes[0].icon, toolkit::MessageIcon::Error) << c.name;
        ExpectNoNotice();
        EXPECT_EQ(File(), before) << c.name;
        EXPECT_EQ(Ticks(), L"11111111111111") << c.name;
        EXPECT_FALSE(world->application.Terminated()) << c.name;
    }
}

TEST_F(OptionStateFileTest, FileThatCannotBeOpenedReachesTheErrorReportAndChangesNoTick) {
    Facts().trimEnabled = false;
    Arrange(L"00110011001100");
    PutFile(Ascii("11111111111111"));
    // An unopenable file must reach the error report rather than the damage notice.
    world->files.MakeFileUnopenable(kSavePath);
    Load();
    ASSERT_EQ(world->windows.messageBoxes.size(), 1u);
    EXPECT_EQ(world->windows.messageBoxes[0].text, L"Cannot open the file \"C:\\Quillmere\\Save\".");
    EXPECT_EQ(world->windows.messageBoxes[0].icon, toolkit::MessageIcon::Error);
    ExpectNoNotice();
    EXPECT_EQ(Ticks(), L"00110011001100");
    EXPECT_FALSE(world->application.Terminated());
}

// A file of 100 MB: only its first line counts, however much follows or however long it is.
TEST_F(OptionStateFileTest, HugeFileLoadsByItsFirstLine) {
    // 100 shifted left by 20 is 104,857,600 bytes.
    constexpr std::size_t kHuge = std::size_t{100} << 20;
    const struct {
        const char* name;
        Bytes start;
        std::uint8_t filler;
        bool loads;
    } cases[] = {
        {"ticks, then 100 MB of zero bytes", Ascii("01101001100101\n"), 0x00, true},
        {"a first line of 100 MB", Ascii("01101001100101"), '1', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Facts().trimEnabled = false;
        Bytes bytes = c.start;
        // resize pads with the filler up to the full size: zero bytes after the line end in the
        // first case, and '1' characters with no line end in the second, which makes a first line
        // of 100 MB that counts as damage.
        bytes.resize(kHuge, c.filler);
        PutFile(std::move(bytes));
        Load();
        EXPECT_EQ(Ticks(), c.loads ? L"01101001100101" : L"00000000000000");
        EXPECT_EQ(Outcome().Visible(), c.loads);
        EXPECT_EQ(Damaged().Visible(), !c.loads);
        EXPECT_TRUE(world->windows.messageBoxes.empty());
    }
}

// A read-only file is only read, so it loads.
TEST_F(OptionStateFileTest, ReadOnlyFileLoads) {
    PutFile(Ascii("00000000000011"));
    world->files.MakeFileReadOnly(kSavePath);
    Load();
    EXPECT_EQ(Ticks(), L"00000000000011");
    ExpectOutcomeNotice(kStateLoadedText);
}

TEST_F(OptionStateFileTest, FailedLoadKeepsTheEncodingOfTheLastFileRead) {
    PutFile(Encoded(L"00000000000000", TextEncoding::Utf16Le));
    Load();
    Acknowledge(Outcome());
    world->files.AddFile(kSavePath, Ascii("11111111111111"));
    world->files.MakeFileUnopenable(kSavePath);
    // The failed open must not reset the UTF-16 encoding taken from the last file read.
    Load();
    ASSERT_EQ(world->windows.messageBoxes.size(), 1u);

    // The save goes to another folder so that it does not meet the unopenable file.
    world->files.SetCurrentDirectory(L"C:\\Other");
    Save();
    EXPECT_EQ(world->files.FileBytes(L"C:\\Other\\Save"), Encoded(L"00000000000000", TextEncoding::Utf16Le));
}

}  // namespace
}  // namespace quillmere::persistence
