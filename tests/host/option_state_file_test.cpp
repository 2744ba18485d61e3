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
#include "support/program_world.h"
#include "ui/notice_form.h"

namespace quillmere::persistence {
namespace {

using Bytes = std::vector<std::uint8_t>;
using options::AppState;
using options::OptionId;
using platform::TextEncoding;

constexpr wchar_t kSavePath[] = L"C:\\Quillmere\\Save";

Bytes Ascii(std::string_view text) { return {text.begin(), text.end()}; }

Bytes Encoded(std::wstring_view text, TextEncoding encoding) { return platform::EncodeTextFile(text, encoding); }

// A pattern with "1" only at the given 1-based position.
std::wstring OneAt(std::size_t position) {
    std::wstring text(kStateLength, L'0');
    text[position - 1] = L'1';
    return text;
}

std::wstring Inverse(std::wstring_view text) {
    std::wstring inverse(text);
    for (wchar_t& c : inverse) c = c == L'1' ? L'0' : L'1';
    return inverse;
}

// The whole program, opened on a known window: every box enabled and unticked, Trim on,
// the three optional values present, nothing changed.
// Its helpers are public so that the cases of a table can act on it.
class OptionStateFileTest : public ::testing::Test {
public:
    void SetUp() override { Open(); }

    // A fresh program on a fresh machine, for each case of a table.
    void Open() {
        world = std::make_unique<testing::ProgramWorld>();
        clicks.clear();
        world->Start();
        for (toolkit::CheckBox* box : Controls().boxes) box->SetEnabled(true);
        State().trimEnabled = 1;
        State().bootOptimizeValuePresent = 1;
        State().autoLayoutValuePresent = 1;
        State().systemRestoreValuePresent = 1;
        Arrange(L"00000000000000");
        ASSERT_TRUE(world->windows.messageBoxes.empty());
    }

    app::TForm1& Main() { return world->Main(); }
    AppState& State() { return world->program->State(); }
    options::OptionControls Controls() { return Main().OptionControlsView(); }
    toolkit::CheckBox& Box(OptionId id) { return Controls().Box(id); }
    toolkit::CheckBox& BoxAt(std::size_t position) { return Box(options::kScreenOrder[position - 1]); }
    ui::TForm5& Outcome() { return world->program->StateFileNotice(); }
    ui::TForm6& Damaged() { return world->program->DamagedFileNotice(); }

    // Sets the ticks, given in screen order, as the probe leaves them: no change recorded.
    void Arrange(std::wstring_view ticks) {
        for (std::size_t i = 0; i < kStateLength; ++i) BoxAt(i + 1).SetChecked(ticks[i] == L'1');
        options::ClearChangeFields(State());
    }

    // The ticks in screen order.
    std::wstring Ticks() {
        std::wstring ticks;
        for (std::size_t i = 1; i <= kStateLength; ++i) ticks += BoxAt(i).Checked() ? L'1' : L'0';
        return ticks;
    }

    void Save() { Main().Label7.UserClick(); }
    void Load() { Main().Label8.UserClick(); }
    void Acknowledge(ui::NoticeForm& notice) {
        ASSERT_TRUE(notice.Visible());
        notice.Label1.UserClick();
        ASSERT_TRUE(Main().Enabled());
    }
    std::optional<Bytes> File() { return world->files.FileBytes(kSavePath); }
    void PutFile(Bytes bytes) { world->files.AddFile(kSavePath, std::move(bytes)); }

    // Records every click handling of an option box, as the box's name and its new tick.
    void RecordClicks() {
        for (toolkit::CheckBox* box : Controls().boxes) {
            box->onClick = [this, box, original = box->onClick] {
                clicks.push_back(box->Name() + (box->Checked() ? L"+" : L"-"));
                if (original) original();
            };
        }
    }

    // Nothing is shown, the window stays usable.
    void ExpectNoNotice() {
        EXPECT_FALSE(Outcome().Visible());
        EXPECT_FALSE(Damaged().Visible());
        EXPECT_TRUE(Main().Enabled());
    }

    void ExpectOutcomeNotice(std::wstring_view text) {
        EXPECT_TRUE(Outcome().Visible());
        EXPECT_EQ(Outcome().Label1.Caption(), text);
        EXPECT_EQ(Outcome().Position(), toolkit::FormPosition::MainFormCenter);
        EXPECT_FALSE(Damaged().Visible());
        EXPECT_FALSE(Main().Enabled());
        EXPECT_TRUE(world->windows.messageBoxes.empty());
    }

    std::unique_ptr<testing::ProgramWorld> world;
    std::vector<std::wstring> clicks;
};

// Patterns worth a round trip: the extremes, the template, each position alone, stripes.
std::vector<std::wstring> RoundTripPatterns() {
    std::vector<std::wstring> patterns = {
        L"00000000000000", L"11111111111111", std::wstring(kStateTemplate), L"11111111111110",
        L"10101010101010", L"01010101010101", L"11100011100011",
    };
    for (std::size_t position = 1; position <= kStateLength; ++position) {
        patterns.push_back(OneAt(position));
        patterns.push_back(Inverse(OneAt(position)));
    }
    return patterns;
}

TEST(StatePositions, FollowTheBoxesOnScreenFromTheTop) {
    const std::wstring_view expected[] = {
        L"CheckBox3", L"CheckBox1", L"CheckBox2",  L"CheckBox4", L"CheckBox7",  L"CheckBox13", L"CheckBox9",
        L"CheckBox8", L"CheckBox11", L"CheckBox6", L"CheckBox10", L"CheckBox5", L"CheckBox12", L"CheckBox14",
    };
    for (std::size_t i = 0; i < kStateLength; ++i) {
        EXPECT_EQ(options::Option(StatePositions()[i].option).checkBoxName, expected[i]) << "position " << i + 1;
        EXPECT_EQ(StatePositions()[i].option, options::kScreenOrder[i]) << "position " << i + 1;
    }
}

TEST_F(OptionStateFileTest, SaveWritesTheFourteenTicksInScreenOrderAsBareBytes) {
    for (const std::wstring& pattern : RoundTripPatterns()) {
        Arrange(pattern);
        Save();
        const std::string expected(pattern.begin(), pattern.end());
        EXPECT_EQ(world->files.FileText(kSavePath), expected);
        ExpectOutcomeNotice(kStateSavedText);
        EXPECT_EQ(Main().Memo2.Lines(), std::vector<std::wstring>{pattern});
        EXPECT_FALSE(Main().Memo2.Visible());
        Acknowledge(Outcome());
    }
}

TEST_F(OptionStateFileTest, SavedTicksLoadBackOnAWindowWithOtherTicks) {
    for (const std::wstring& pattern : RoundTripPatterns()) {
        State().trimEnabled = 1;  // a ticked Trim box is only saved where Trim is on
        Arrange(pattern);
        Save();
        Acknowledge(Outcome());

        State().trimEnabled = 0;  // and only loaded where it is off
        Arrange(Inverse(pattern));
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
    const std::optional<Bytes> first = File();
    Save();
    EXPECT_EQ(File(), first);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), kStateLength);
}

struct WriterCase {
    const char* name;
    std::wstring ticks;
    std::function<void(OptionStateFileTest&)> arrange;
    std::wstring expected;
};

TEST_F(OptionStateFileTest, BoxesTheWriterSkipsKeepTheTemplatesCharacter) {
    const auto disable = [](OptionId id) {
        return [id](OptionStateFileTest& test) { test.Box(id).SetEnabled(false); };
    };
    const WriterCase cases[] = {
        {"everything enabled and unticked", L"00000000000000", nullptr, L"00000000000000"},
        {"unticked page-file box disabled", L"00000000000000", disable(OptionId::KeepPageFileAtShutdown),
         L"00000000000001"},
        {"ticked page-file box disabled", L"11111111111111", disable(OptionId::KeepPageFileAtShutdown),
         L"11111111111111"},
        {"ticked indexing box disabled", L"11111111111111", disable(OptionId::DisableSearchIndexing),
         L"11111111101111"},
        {"ticked system protection box disabled", L"11111111111111", disable(OptionId::DisableSystemRestore),
         L"11111111111011"},
        {"ticked defragmentation service box disabled", L"11111111111111",
         disable(OptionId::DisableDefragService), L"11111111111101"},
        {"disabled system protection box without its value",
         L"11111111111111",
         [](OptionStateFileTest& test) {
             test.Box(OptionId::DisableSystemRestore).SetEnabled(false);
             test.State().systemRestoreValuePresent = 0;
         },
         L"11111111111011"},
        {"all four boxes disabled",
         L"11111111111111",
         [](OptionStateFileTest& test) {
             for (OptionId id : {OptionId::DisableSearchIndexing, OptionId::DisableSystemRestore,
                                 OptionId::DisableDefragService, OptionId::KeepPageFileAtShutdown}) {
                 test.Box(id).SetEnabled(false);
             }
         },
         L"11111111101001"},
    };
    for (const auto& c : cases) {
        Open();
        Arrange(c.ticks);
        if (c.arrange) c.arrange(*this);
        Save();
        EXPECT_EQ(world->files.FileText(kSavePath), std::string(c.expected.begin(), c.expected.end())) << c.name;
        EXPECT_EQ(Outcome().Label1.Caption(), kStateSavedText) << c.name;
    }
}

TEST_F(OptionStateFileTest, WriterTakesBootAndLayoutTicksOnlyWhereTheirValuesExist) {
    // A save is refused in these states; the writer's own rule still decides the text.
    Arrange(L"11111111111111");
    State().bootOptimizeValuePresent = 0;
    EXPECT_EQ(StateTextOf(Controls(), State()), L"11111101111111");
    State().autoLayoutValuePresent = 0;
    EXPECT_EQ(StateTextOf(Controls(), State()), L"11111100111111");
    State().bootOptimizeValuePresent = 1;
    State().autoLayoutValuePresent = 1;
    State().systemRestoreValuePresent = 0;
    EXPECT_EQ(StateTextOf(Controls(), State()), L"11111111111011");
}

struct RefusalCase {
    const char* name;
    std::function<void(OptionStateFileTest&)> act;
    SaveRefusal refusal;
};

TEST_F(OptionStateFileTest, RefusesWhileTicksWaitForApplyByTheFirstRuleThatHolds) {
    using Test = OptionStateFileTest;
    const RefusalCase cases[] = {
        {"nothing changed", [](Test&) {}, SaveRefusal::None},
        {"Superfetch ticked by the user", [](Test& t) { t.Main().CheckBox1.UserClick(); },
         SaveRefusal::ChangesNotApplied},
        {"page-file removal armed", [](Test& t) { t.Main().Label10.UserClick(); }, SaveRefusal::ChangesNotApplied},
        {"Trim ticked while off",
         [](Test& t) {
             t.State().trimEnabled = 0;
             t.Main().CheckBox3.UserClick();
         },
         SaveRefusal::TrimTickedWhileOff},
        {"Trim ticked while on", [](Test& t) { t.Main().CheckBox3.UserClick(); }, SaveRefusal::None},
        {"system protection ticked without its value",
         [](Test& t) {
             t.State().systemRestoreValuePresent = 0;
             t.Main().CheckBox5.UserClick();
         },
         SaveRefusal::SystemRestoreTickedWithoutValue},
        {"disabled system protection ticked without its value",
         [](Test& t) {
             t.State().systemRestoreValuePresent = 0;
             t.Main().CheckBox5.SetChecked(true);
             t.Main().CheckBox5.SetEnabled(false);
         },
         SaveRefusal::None},
        {"Layout.ini ticked without its value",
         [](Test& t) {
             t.State().autoLayoutValuePresent = 0;
             t.Main().CheckBox8.UserClick();
         },
         SaveRefusal::LayoutIniTickedWithoutValue},
        {"boot defragmentation ticked without its value",
         [](Test& t) {
             t.State().bootOptimizeValuePresent = 0;
             t.Main().CheckBox9.UserClick();
         },
         SaveRefusal::BootDefragTickedWithoutValue},
        {"a recorded change comes before Trim",
         [](Test& t) {
             t.State().trimEnabled = 0;
             t.Main().CheckBox3.UserClick();
             t.Main().CheckBox2.UserClick();
         },
         SaveRefusal::ChangesNotApplied},
        {"Trim comes before boot defragmentation",
         [](Test& t) {
             t.State().trimEnabled = 0;
             t.State().bootOptimizeValuePresent = 0;
             t.Main().CheckBox9.UserClick();
             t.Main().CheckBox3.UserClick();
         },
         SaveRefusal::TrimTickedWhileOff},
        {"system protection comes before Layout.ini",
         [](Test& t) {
             t.State().systemRestoreValuePresent = 0;
             t.State().autoLayoutValuePresent = 0;
             t.Main().CheckBox8.UserClick();
             t.Main().CheckBox5.UserClick();
         },
         SaveRefusal::SystemRestoreTickedWithoutValue},
        {"Layout.ini comes before boot defragmentation",
         [](Test& t) {
             t.State().autoLayoutValuePresent = 0;
             t.State().bootOptimizeValuePresent = 0;
             t.Main().CheckBox9.UserClick();
             t.Main().CheckBox8.UserClick();
         },
         SaveRefusal::LayoutIniTickedWithoutValue},
    };
    const Bytes earlier = Ascii("11111111111111");
    for (const auto& c : cases) {
        Open();
        PutFile(earlier);
        c.act(*this);
        EXPECT_EQ(SaveRefusalOf(Controls(), State()), c.refusal) << c.name;
        Save();
        const bool refused = c.refusal != SaveRefusal::None;
        EXPECT_EQ(Outcome().Label1.Caption(), refused ? kChangesNotAppliedText : kStateSavedText) << c.name;
        EXPECT_TRUE(Outcome().Visible()) << c.name;
        EXPECT_FALSE(Main().Enabled()) << c.name;
        if (refused) {
            EXPECT_EQ(File(), earlier) << c.name;
        } else {
            EXPECT_NE(File(), earlier) << c.name;
        }
    }
}

TEST_F(OptionStateFileTest, RefusalWritesNoFileAndLeavesTheMemo) {
    Main().Memo2.SetLines({L"earlier"});
    Main().CheckBox4.UserClick();
    Save();
    EXPECT_FALSE(world->files.HasFile(kSavePath));
    EXPECT_EQ(Main().Memo2.Lines(), std::vector<std::wstring>{L"earlier"});
    EXPECT_EQ(Outcome().Label1.Caption(), L"Кнопка \"Применить изменения\" не была нажата.");
}

TEST_F(OptionStateFileTest, SaveIsAllowedAgainOnceAppliedChangesAreConfirmed) {
    Main().CheckBox4.UserClick();
    Main().Button1.UserClick();
    Save();  // the changes-applied notice is not yet confirmed
    ASSERT_FALSE(world->files.HasFile(kSavePath));
    Acknowledge(world->program->AppliedNotice());
    Save();
    EXPECT_EQ(Outcome().Label1.Caption(), kStateSavedText);
    ASSERT_TRUE(world->files.HasFile(kSavePath));
    EXPECT_EQ(world->files.FileText(kSavePath).value()[3], '1');
}

struct AcceptedCase {
    const char* name;
    Bytes bytes;
};

TEST_F(OptionStateFileTest, LoadTakesTheFirstLineInAnyEncodingAndIgnoresTheRest) {
    const std::wstring pattern = L"01101001100101";
    const AcceptedCase cases[] = {
        {"ANSI, bare", Encoded(pattern, TextEncoding::Ansi)},
        {"ANSI, CR LF and more lines", Encoded(pattern + L"\r\nanything\r\n\r\n42", TextEncoding::Ansi)},
        {"ANSI, LF", Encoded(pattern + L"\n00", TextEncoding::Ansi)},
        {"ANSI, CR", Encoded(pattern + L"\rx", TextEncoding::Ansi)},
        {"ANSI, Cyrillic after the line", Encoded(pattern + L"\r\n\u0422\u0435\u0441\u0442", TextEncoding::Ansi)},
        {"binary after the line", [&] {
             Bytes bytes = Encoded(pattern + L"\n", TextEncoding::Ansi);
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
        State().trimEnabled = 0;
        PutFile(c.bytes);
        Load();
        EXPECT_EQ(Ticks(), pattern) << c.name;
        EXPECT_EQ(Outcome().Label1.Caption(), kStateLoadedText) << c.name;
        EXPECT_TRUE(Outcome().Visible()) << c.name;
        EXPECT_FALSE(Damaged().Visible()) << c.name;
    }
}

TEST_F(OptionStateFileTest, DamagedFileShowsTheDamageNoticeAndChangesNoTick) {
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
        {"UTF-16 text without a mark", [] {
             Bytes bytes = Encoded(L"11111111111111", TextEncoding::Utf16Le);
             return Bytes(bytes.begin() + 2, bytes.end());
         }()},
        {"UTF-8 mark alone", {0xEF, 0xBB, 0xBF}},
        {"UTF-16 mark alone", {0xFF, 0xFE}},
        {"UTF-8 full-width one", Encoded(L"1111111111111\uFF11", TextEncoding::Utf8)},
        {"UTF-16 with a letter", Encoded(L"111111111111x1", TextEncoding::Utf16Le)},
        {"UTF-16 big-endian read as little-endian would be", [] {
             Bytes bytes = Encoded(L"11111111111111", TextEncoding::Utf16Be);
             bytes[0] = 0xFF;
             bytes[1] = 0xFE;
             return bytes;
         }()},
        {"a character beyond the basic plane", Encoded(L"1111111111111\U0001F600", TextEncoding::Utf8)},
        // Invalid UTF-8 must not decode to the characters the file is made of.
        {"UTF-8 overlong \"1\"", [] {
             Bytes bytes = Encoded(L"1111111111111", TextEncoding::Utf8);
             bytes.insert(bytes.end(), {0xC0, 0xB1});
             return bytes;
         }()},
        {"UTF-8 overlong line end before the ticks", [] {
             Bytes bytes = Encoded(L"", TextEncoding::Utf8);
             bytes.insert(bytes.end(), {0xE0, 0x80, 0x8A});
             const Bytes ticks = Ascii("11111111111111");
             bytes.insert(bytes.end(), ticks.begin(), ticks.end());
             return bytes;
         }()},
    };
    const std::wstring ticks = L"10010110011010";
    for (const auto& c : cases) {
        Open();
        State().trimEnabled = 0;
        Arrange(ticks);
        RecordClicks();
        clicks.clear();
        PutFile(c.bytes);
        Load();
        EXPECT_EQ(Ticks(), ticks) << c.name;
        EXPECT_TRUE(clicks.empty()) << c.name;
        EXPECT_EQ(State().userChangedOptions, 0) << c.name;
        EXPECT_TRUE(Damaged().Visible()) << c.name;
        EXPECT_EQ(Damaged().Label1.Caption(), L"Файл сохранения повреждён.") << c.name;
        EXPECT_EQ(Damaged().Position(), toolkit::FormPosition::MainFormCenter) << c.name;
        EXPECT_FALSE(Outcome().Visible()) << c.name;
        EXPECT_FALSE(Main().Enabled()) << c.name;
        EXPECT_TRUE(world->windows.messageBoxes.empty()) << c.name;
        Acknowledge(Damaged());
    }
}

TEST_F(OptionStateFileTest, LoadWithoutAFileDoesNothing) {
    for (const bool directoryOfThatName : {false, true}) {
        Open();
        if (directoryOfThatName) world->files.AddDirectory(kSavePath);
        Arrange(L"11001100110011");
        Main().Memo2.SetLines({L"earlier"});
        Load();
        ExpectNoNotice();
        EXPECT_TRUE(world->windows.messageBoxes.empty());
        EXPECT_EQ(Ticks(), L"11001100110011");
        EXPECT_EQ(Main().Memo2.Lines(), std::vector<std::wstring>{L"earlier"});
        EXPECT_EQ(State().userChangedOptions, 0);
    }
}

TEST_F(OptionStateFileTest, LoadSetsEveryTickFirstThenClearsInScreenOrder) {
    State().trimEnabled = 0;
    Arrange(L"01010101010101");
    RecordClicks();
    PutFile(Ascii("10101010101010"));
    Load();
    const std::vector<std::wstring> expected = {
        L"CheckBox3+",   L"CheckBox2+",  L"CheckBox7+",  L"CheckBox9+",  L"CheckBox11+", L"CheckBox10+",
        L"CheckBox12+",  L"CheckBox1-",  L"CheckBox4-",  L"CheckBox13-", L"CheckBox8-",  L"CheckBox6-",
        L"CheckBox5-",   L"CheckBox14-",
    };
    EXPECT_EQ(clicks, expected);
}

TEST_F(OptionStateFileTest, LoadRecordsChangesThroughTheBoxesClickHandling) {
    PutFile(Ascii("01000000000000"));
    Load();
    EXPECT_TRUE(Main().CheckBox1.Checked());
    EXPECT_EQ(State().superfetchChanged, 1);
    EXPECT_EQ(State().userChangedOptions, 1);
    Acknowledge(Outcome());
    EXPECT_EQ(State().userChangedOptions, 1);  // only the changes-applied notice clears it

    Save();
    EXPECT_EQ(Outcome().Label1.Caption(), kChangesNotAppliedText);
    EXPECT_EQ(world->files.FileText(kSavePath), "01000000000000");
}

TEST_F(OptionStateFileTest, LoadingTheCurrentTicksRunsNoClickHandling) {
    State().trimEnabled = 0;
    Arrange(L"01101101011011");
    RecordClicks();
    PutFile(Ascii("01101101011011\r\n"));
    Load();
    EXPECT_TRUE(clicks.empty());
    for (auto field : options::kChangeFields) EXPECT_EQ(State().*field, 0);
    EXPECT_EQ(State().userChangedOptions, 0);
    ExpectOutcomeNotice(kStateLoadedText);
}

TEST_F(OptionStateFileTest, TrimBoxIsLoadedOnlyWhileTrimIsOff) {
    struct Case {
        std::int32_t trimEnabled;
        bool ticked;
        const char* file;
        bool expected;
    };
    const Case cases[] = {
        {1, true, "00000000000000", true},
        {1, false, "10000000000000", false},
        {0, false, "10000000000000", true},
        {0, true, "00000000000000", false},
    };
    for (const auto& c : cases) {
        Open();
        State().trimEnabled = c.trimEnabled;
        Main().CheckBox3.SetChecked(c.ticked);
        PutFile(Ascii(c.file));
        Load();
        EXPECT_EQ(Main().CheckBox3.Checked(), c.expected) << c.trimEnabled << c.file;
        // The Trim box records nothing when it changes.
        EXPECT_EQ(State().userChangedOptions, 0) << c.trimEnabled << c.file;
        Acknowledge(Outcome());
    }
}

TEST_F(OptionStateFileTest, LoadedTrimTickThatTheTrackingMissesBlocksTheNextSave) {
    State().trimEnabled = 0;
    PutFile(Ascii("10000000000000"));
    Load();
    ASSERT_TRUE(Main().CheckBox3.Checked());
    Acknowledge(Outcome());
    Save();
    EXPECT_EQ(Outcome().Label1.Caption(), kChangesNotAppliedText);
    EXPECT_EQ(world->files.FileText(kSavePath), "10000000000000");
}

TEST_F(OptionStateFileTest, DisabledBoxKeepsItsTickWhateverTheFileSays) {
    const std::size_t guardedPositions[] = {10, 12, 13, 14};
    for (const std::size_t position : guardedPositions) {
        for (const bool ticked : {false, true}) {
            Open();
            State().trimEnabled = 0;
            Arrange(ticked ? OneAt(position) : std::wstring(kStateLength, L'0'));
            BoxAt(position).SetEnabled(false);
            // The file asks for the opposite of every tick.
            const std::wstring file = Inverse(Ticks());
            PutFile(Encoded(file, TextEncoding::Ansi));
            Load();
            std::wstring expected = file;
            expected[position - 1] = ticked ? L'1' : L'0';
            EXPECT_EQ(Ticks(), expected) << "position " << position << (ticked ? " ticked" : " unticked");
            EXPECT_EQ(Outcome().Label1.Caption(), kStateLoadedText);
        }
    }
}

TEST_F(OptionStateFileTest, BootAndLayoutBoxesLoadWithoutTheirValuesButBlockTheNextSave) {
    struct Case {
        std::size_t position;
        std::int32_t AppState::*valuePresent;
        SaveRefusal refusal;
    };
    const Case cases[] = {
        {7, &AppState::bootOptimizeValuePresent, SaveRefusal::BootDefragTickedWithoutValue},
        {8, &AppState::autoLayoutValuePresent, SaveRefusal::LayoutIniTickedWithoutValue},
    };
    for (const auto& c : cases) {
        Open();
        State().*c.valuePresent = 0;
        PutFile(Encoded(OneAt(c.position), TextEncoding::Ansi));
        Load();
        EXPECT_TRUE(BoxAt(c.position).Checked()) << c.position;
        // A click on these boxes counts only where the value exists.
        EXPECT_EQ(State().userChangedOptions, 0) << c.position;
        Acknowledge(Outcome());
        EXPECT_EQ(SaveRefusalOf(Controls(), State()), c.refusal) << c.position;
        Save();
        EXPECT_EQ(Outcome().Label1.Caption(), kChangesNotAppliedText) << c.position;
    }
}

struct EncodingCase {
    const char* name;
    TextEncoding loaded;
    Bytes mark;
};

TEST_F(OptionStateFileTest, SavesAfterLoadingAMarkedFileUseItsEncoding) {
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
        ASSERT_GE(expected.size(), c.mark.size());
        EXPECT_EQ(Bytes(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(c.mark.size())), c.mark)
            << c.name;
        EXPECT_EQ(Outcome().Label1.Caption(), kStateSavedText) << c.name;
    }
}

TEST_F(OptionStateFileTest, TheLastFileReadDecidesTheEncoding) {
    // A fresh run writes ANSI.
    Save();
    EXPECT_EQ(File(), Ascii("00000000000000"));
    Acknowledge(Outcome());

    // The memo takes the encoding of whatever it read, a damaged file included.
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

TEST_F(OptionStateFileTest, FileIsNamedSaveInTheCurrentDirectoryOfTheMoment) {
    world->files.SetCurrentDirectory(L"D:\\Elsewhere");
    Save();
    EXPECT_EQ(world->files.FileText(L"D:\\Elsewhere\\Save"), "00000000000000");
    EXPECT_FALSE(world->files.HasFile(kSavePath));
    Acknowledge(Outcome());

    world->files.AddFile(L"D:\\Elsewhere\\Save", Ascii("01000000000000"));
    world->files.AddFile(kSavePath, Ascii("11111111111111"));
    Load();
    EXPECT_EQ(Ticks(), L"01000000000000");
}

struct FailureCase {
    const char* name;
    std::function<void(platform::MemoryFileSystem&)> arrange;
    std::wstring message;
};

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
        {"a folder of that name",
         [](platform::MemoryFileSystem& files) { files.AddDirectory(kSavePath); },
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
        world->windows.messageBoxes.clear();
        c.arrange(world->files);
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
    State().trimEnabled = 0;
    Arrange(L"00110011001100");
    RecordClicks();
    PutFile(Ascii("11111111111111"));
    world->files.MakeFileUnopenable(kSavePath);
    Load();
    ASSERT_EQ(world->windows.messageBoxes.size(), 1u);
    EXPECT_EQ(world->windows.messageBoxes[0].text, L"Cannot open the file \"C:\\Quillmere\\Save\".");
    EXPECT_EQ(world->windows.messageBoxes[0].icon, toolkit::MessageIcon::Error);
    ExpectNoNotice();
    EXPECT_EQ(Ticks(), L"00110011001100");
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(State().userChangedOptions, 0);
    EXPECT_FALSE(world->application.Terminated());
}

// A file of 100 MB: only its first line counts, however much follows or however long it is.
TEST_F(OptionStateFileTest, HugeFileLoadsByItsFirstLine) {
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
        State().trimEnabled = 0;
        Bytes bytes = c.start;
        bytes.resize(kHuge, c.filler);
        PutFile(std::move(bytes));
        Load();
        EXPECT_EQ(Ticks(), c.loads ? L"01101001100101" : L"00000000000000");
        EXPECT_EQ(Outcome().Visible(), c.loads);
        EXPECT_EQ(Damaged().Visible(), !c.loads);
        EXPECT_TRUE(world->windows.messageBoxes.empty());
    }
}

TEST_F(OptionStateFileTest, ReadOnlyFileLoadsButIsNotOverwritten) {
    PutFile(Ascii("00000000000011"));
    world->files.MakeFileReadOnly(kSavePath);
    Load();
    EXPECT_EQ(Ticks(), L"00000000000011");
    Acknowledge(Outcome());
}

TEST_F(OptionStateFileTest, FailedLoadKeepsTheEncodingOfTheLastFileRead) {
    PutFile(Encoded(L"00000000000000", TextEncoding::Utf16Le));
    Load();
    Acknowledge(Outcome());
    world->files.AddFile(kSavePath, Ascii("11111111111111"));
    world->files.MakeFileUnopenable(kSavePath);
    Load();
    ASSERT_EQ(world->windows.messageBoxes.size(), 1u);
    EXPECT_EQ(Main().Memo2.Lines(), std::vector<std::wstring>{L"00000000000000"});

    world->files.SetCurrentDirectory(L"C:\\Other");
    Save();
    EXPECT_EQ(world->files.FileBytes(L"C:\\Other\\Save"), Encoded(L"00000000000000", TextEncoding::Utf16Le));
}

}  // namespace
}  // namespace quillmere::persistence
