#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "options/advice.h"
#include "options/option_catalogue.h"
#include "options/registry_paths.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "support/help_sources.h"
#include "texts/texts.h"
#include "ui/help_topics.h"

namespace quillmere::testing {
namespace {

using options::OptionId;
namespace paths = options::paths;

constexpr std::wstring_view kProjectFile = L"Quillmere.hhp";
// What the 32-bit program says when it is started on 64-bit Windows.
constexpr wchar_t k64BitRefusal[] =
    L"Эта версия Quillmere работает только в 32-разрядной Windows. "
    L"Для 64-разрядной Windows запустите quillmere64.exe.";
const std::wstring kLocalMachine = L"HKEY_LOCAL_MACHINE\\";

// Check-box captions may end in a blank; the help names the option without it.
std::wstring Trimmed(std::wstring_view text) {
    while (!text.empty() && std::iswspace(static_cast<wint_t>(text.back()))) text.remove_suffix(1);
    return std::wstring(text);
}

// A caption of the window as the Russian texts give it, without the blanks some end with.
std::wstring RussianCaption(texts::TextId id) { return Trimmed(texts::Text(texts::Language::Russian, id)); }

std::wstring AsciiLowered(std::wstring_view text) {
    std::wstring lowered(text);
    for (auto& c : lowered) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return lowered;
}

bool EndsWith(std::wstring_view text, std::wstring_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

::testing::AssertionResult Mentions(const std::wstring& pageText, std::wstring_view term) {
    if (pageText.find(term) != std::wstring::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the page does not mention \"" << ToUtf8(term) << "\"";
}

// What each option's page must name: the registry key it changes, with its values or
// commands, so that a page cannot lose or misstate the setting behind the check box.
struct OptionTopic {
    OptionId option;
    std::wstring key;  // under HKEY_LOCAL_MACHINE; empty for the two command-only options
    std::vector<std::wstring> settings;
};

const std::vector<OptionTopic>& OptionTopics() {
    static const std::vector<OptionTopic> topics = {
        {OptionId::DisableSuperfetch,
         paths::kPrefetchParametersKey,
         {L"EnableSuperfetch", L"sc stop SysMain", L"sc config SysMain start= disabled",
          L"sc config SysMain start= auto", L"sc start SysMain"}},
        {OptionId::DisablePrefetcher, paths::kPrefetchParametersKey, {L"EnablePrefetcher"}},
        {OptionId::EnableTrim,
         L"",
         {L"fsutil behavior query DisableDeleteNotify", L"fsutil behavior set disabledeletenotify 0",
          L"fsutil behavior set disabledeletenotify 1"}},
        {OptionId::KeepKernelInMemory, paths::kMemoryManagementKey, {L"DisablePagingExecutive"}},
        {OptionId::DisableSystemRestore, paths::kSystemRestorePolicyKey, {L"DisableSR"}},
        {OptionId::DisableSearchIndexing, paths::kSearchServiceKey, {L"Start"}},
        {OptionId::EnlargeFileCache, paths::kMemoryManagementKey, {L"LargeSystemCache"}},
        {OptionId::DisableLayoutIni, paths::kOptimalLayoutKey, {L"EnableAutoLayout", L"LayoutFilePath", L"Layout.ini"}},
        {OptionId::DisableBootDefrag, paths::kBootOptimizeKey, {L"Enable"}},
        {OptionId::DisableHibernation, L"", {L"powercfg /h off", L"powercfg /h on", L"hiberfil.sys"}},
        {OptionId::DisableShortNames, paths::kFileSystemKey, {L"NtfsDisable8dot3NameCreation"}},
        {OptionId::DisableDefragService,
         paths::kDefragServiceKey,
         {L"sc stop defragsvc", L"sc config defragsvc start= disabled", L"sc config defragsvc start= demand"}},
        {OptionId::RaiseNtfsMemoryLimit, paths::kFileSystemKey, {L"NtfsMemoryUsage"}},
        {OptionId::KeepPageFileAtShutdown, paths::kMemoryManagementKey, {L"ClearPageFileAtShutdown"}},
    };
    return topics;
}

struct ActionTopic {
    options::SpecialAction action;
    std::vector<std::wstring> settings;
};

const std::vector<ActionTopic>& ActionTopics() {
    static const std::vector<ActionTopic> topics = {
        {options::SpecialAction::RemovePageFile,
         {L"wmic computersystem where name=\"%computername%\" set AutomaticManagedPagefile=False",
          L"wmic pagefileset delete", kLocalMachine + paths::kMemoryManagementKey, L"ClearPageFileAtShutdown",
          // the way back
          L"wmic computersystem where name=\"%computername%\" set AutomaticManagedPagefile=True"}},
        {options::SpecialAction::EnableAhciMode,
         {L"HKEY_LOCAL_MACHINE\\" + std::wstring(paths::kMsahciServiceKey),
          L"HKEY_LOCAL_MACHINE\\" + std::wstring(paths::kStorahciServiceKey),
          L"HKEY_LOCAL_MACHINE\\" + std::wstring(paths::kStorahciStartOverrideKey), L"ErrorControl",
          // what the user does afterwards in the firmware set-up, and the way back
          L"BIOS", L"UEFI", L"AHCI", L"IDE", L"Выполнить перезагрузку сейчас ?"}},
    };
    return topics;
}

class HelpFile : public ::testing::Test {
protected:
    HelpProject project = ParseHelpProject(ReadHelpSource(kProjectFile));
    std::vector<SitemapItem> contents = ParseSitemap(ReadHelpSource(Option(L"Contents file")));
    std::vector<SitemapItem> index = ParseSitemap(ReadHelpSource(Option(L"Index file")));

    std::wstring Option(const std::wstring& key) const {
        const auto found = project.options.find(key);
        return found == project.options.end() ? std::wstring() : found->second;
    }

    bool Listed(std::wstring_view file) const {
        return std::find(project.files.begin(), project.files.end(), file) != project.files.end();
    }

    std::vector<std::wstring> ListedPages() const {
        std::vector<std::wstring> pages;
        std::copy_if(project.files.begin(), project.files.end(), std::back_inserter(pages),
                     [](const std::wstring& file) { return EndsWith(file, L".htm"); });
        return pages;
    }

    static const SitemapItem* Find(const std::vector<SitemapItem>& items, std::wstring_view name) {
        const auto found =
            std::find_if(items.begin(), items.end(), [&](const SitemapItem& item) { return item.name == name; });
        return found == items.end() ? nullptr : &*found;
    }

    // The page that the contents list under `title`: it must exist, be compiled in and
    // carry the same title and heading. Empty when any of that fails.
    std::wstring TopicPage(const std::wstring& title) const {
        const SitemapItem* item = Find(contents, title);
        if (item == nullptr) {
            ADD_FAILURE() << "the contents have no topic \"" << ToUtf8(title) << "\"";
            return {};
        }
        EXPECT_TRUE(Listed(item->page)) << ToUtf8(item->page) << " is not in the project";
        if (!HelpSourceExists(item->page)) {
            ADD_FAILURE() << ToUtf8(item->page) << " does not exist";
            return {};
        }
        const std::wstring html = ReadHelpSource(item->page);
        EXPECT_EQ(ToUtf8(ElementText(html, L"title")), ToUtf8(title));
        EXPECT_EQ(ToUtf8(ElementText(html, L"h1")), ToUtf8(title));
        return html;
    }

    // The index must lead to the topic under its own title, to the page the contents name.
    void ExpectIndexed(const std::wstring& title) const {
        const SitemapItem* topic = Find(contents, title);
        const SitemapItem* keyword = Find(index, title);
        ASSERT_NE(keyword, nullptr) << "the index has no keyword \"" << ToUtf8(title) << "\"";
        ASSERT_NE(topic, nullptr);
        EXPECT_EQ(ToUtf8(keyword->page), ToUtf8(topic->page));
    }
};

TEST_F(HelpFile, ProjectCompilesTheFileTheProgramOpensInRussian) {
    EXPECT_EQ(ToUtf8(Option(L"Compiled file")), "Quillmere.chm");
    // The viewer reads the contents and the index in the code page of this language:
    // 0x419 is Russian, code page 1251, the encoding of the sources.
    EXPECT_EQ(Option(L"Language").substr(0, 5), L"0x419");
    // chmcmd would turn the Cyrillic keywords of a binary index into question marks.
    EXPECT_EQ(ToUtf8(Option(L"Binary Index")), "No");
    for (const std::wstring key : {L"Contents file", L"Index file", L"Default topic"}) {
        SCOPED_TRACE(ToUtf8(key));
        ASSERT_FALSE(Option(key).empty());
        EXPECT_TRUE(HelpSourceExists(Option(key)));
    }
    EXPECT_TRUE(Listed(Option(L"Default topic")));
}

TEST_F(HelpFile, HelpWindowShowsTheContentsAndTheIndex) {
    // Without a window of its own the viewer shows the contents alone.
    const auto window = project.windows.find(Option(L"Default Window"));
    ASSERT_NE(window, project.windows.end()) << "no window named by \"Default Window\"";
    const std::wstring& definition = window->second;
    for (const std::wstring key : {L"Contents file", L"Index file", L"Default topic"}) {
        EXPECT_NE(definition.find(L"\"" + Option(key) + L"\""), std::wstring::npos) << ToUtf8(key);
    }
}

TEST_F(HelpFile, ProjectListsEverySourceFileAndNothingElse) {
    std::vector<std::wstring> sources;
    for (const auto& name : HelpSourceNames()) {
        if (EndsWith(name, L".htm") || EndsWith(name, L".css")) sources.push_back(name);
    }
    std::vector<std::wstring> listed = project.files;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, sources);
    EXPECT_FALSE(ListedPages().empty());
}

TEST_F(HelpFile, EveryPageIsInTheContents) {
    for (const auto& page : ListedPages()) {
        const bool inContents =
            std::any_of(contents.begin(), contents.end(), [&](const SitemapItem& item) { return item.page == page; });
        EXPECT_TRUE(inContents) << ToUtf8(page) << " cannot be reached from the contents";
    }
}

TEST_F(HelpFile, ContentsAndIndexLeadOnlyToCompiledPages) {
    ASSERT_FALSE(contents.empty());
    ASSERT_FALSE(index.empty());
    for (const auto* items : {&contents, &index}) {
        for (const auto& item : *items) {
            SCOPED_TRACE(ToUtf8(item.name));
            EXPECT_FALSE(item.name.empty());
            if (items == &contents) {
                EXPECT_FALSE(item.page.empty());
            }
            if (!item.page.empty()) {
                EXPECT_TRUE(Listed(item.page)) << ToUtf8(item.page);
            }
        }
    }
}

TEST_F(HelpFile, EveryOptionHasATopicNamingItsSettings) {
    ASSERT_EQ(OptionTopics().size(), static_cast<std::size_t>(options::kOptionCount));
    for (const auto& option : options::OptionCatalogue()) {
        const std::wstring title = RussianCaption(option.caption);
        SCOPED_TRACE(ToUtf8(title));
        const auto topic = std::find_if(OptionTopics().begin(), OptionTopics().end(),
                                        [&](const OptionTopic& t) { return t.option == option.id; });
        ASSERT_NE(topic, OptionTopics().end());

        const std::wstring page = VisibleText(TopicPage(title));
        ASSERT_FALSE(page.empty());
        if (!topic->key.empty()) {
            EXPECT_TRUE(Mentions(page, kLocalMachine + topic->key));
        }
        for (const auto& setting : topic->settings) {
            EXPECT_TRUE(Mentions(page, setting));
        }
        ExpectIndexed(title);
    }
}

TEST_F(HelpFile, EverySpecialActionHasATopicWithTheStepsAndTheWayBack) {
    for (const auto& action : options::SpecialActions()) {
        const std::wstring title = RussianCaption(action.caption);
        SCOPED_TRACE(ToUtf8(title));
        const auto topic = std::find_if(ActionTopics().begin(), ActionTopics().end(),
                                        [&](const ActionTopic& t) { return t.action == action.action; });
        ASSERT_NE(topic, ActionTopics().end());

        const std::wstring page = VisibleText(TopicPage(title));
        ASSERT_FALSE(page.empty());
        for (const auto& setting : topic->settings) {
            EXPECT_TRUE(Mentions(page, setting));
        }
        ExpectIndexed(title);
    }
}

TEST_F(HelpFile, WindowTopicsNameWhatTheUserSeesAndPresses) {
    const struct {
        std::wstring title;
        std::vector<std::wstring> mentions;
    } topics[] = {
        {L"Сохранение и загрузка состояния опций",
         {L"Сохранить состояние опций.", L"Загрузить состояние опций.", L"Save", L"Состояние опций успешно сохранено.",
          L"Состояние опций успешно загружено.", L"Кнопка \"Применить изменения\" не была нажата.",
          L"Файл сохранения повреждён."}},
        {L"Клавиши и мышь",
         {L"Ctrl+A", L"Ctrl+Z", L"Ctrl+R", L"Рекомендуемые для этого компьютера", L"F1", L"Quillmere.chm", L"Color",
          L"редактор реестра", paths::kPrefetchParametersKey, paths::kMemoryManagementKey, paths::kFileSystemKey,
          paths::kBootOptimizeKey, paths::kOptimalLayoutKey, paths::kSearchServiceKey, paths::kSystemRestorePolicyKey,
          paths::kDefragServiceKey}},
        // Every control the focus reaches, by its caption in the window, and the keys.
        {L"Управление с клавиатуры",
         {L"Tab", L"Shift+Tab", L"Enter", L"Shift+F1", L"Ctrl+R", L"Alt+Пробел",
          RussianCaption(options::Option(OptionId::EnableTrim).caption),
          RussianCaption(options::Option(OptionId::KeepPageFileAtShutdown).caption),
          RussianCaption(options::ManualLinks()[0].caption), RussianCaption(options::ManualLinks()[1].caption),
          RussianCaption(options::SpecialActions()[0].caption), RussianCaption(options::SpecialActions()[1].caption),
          L"Программа для быстрой настройки системы под SSD.", L"Применить изменения", L"Выход из программы",
          L"Сохранить состояние опций.", L"Загрузить состояние опций.", L"Рекомендуемые для этого компьютера"}},
        {L"Применение изменений и выход",
         {L"Применить изменения", L"Изменения успешно применены !", L"Выход из программы",
          L"Выполнить перезагрузку сейчас ?", L"sc start SysMain", L"wmic pagefileset delete",
          L"Применить всё равно?"}},
        {L"Действия вручную",
         {RussianCaption(options::ManualLinks()[0].caption), RussianCaption(options::ManualLinks()[1].caption),
          L"dfrgui.exe"}},
        {L"Quillmere",
         {L"quillmere.exe", L"quillmere64.exe", k64BitRefusal, L"Свойства", L"Разблокировать", L"Ctrl+R",
          L"Рекомендуемые для этого компьютера", L"/apply recommended"}},
        // The advice: what it depends on and the recommended ticks.
        {L"Что советуют сегодня",
         {L"CurrentBuildNumber", L"10240", L"22000", L"Ctrl+R", L"Рекомендуемые для этого компьютера",
          L"quillmere64.exe /apply recommended",
          // The verdict in the status lines, the question before the apply.
          L"Для Windows 11 с SSD не рекомендуется: нет точек восстановления", L"Применить всё равно?", L"Нет"}},
        {L"Сообщения и файлы программы", {k64BitRefusal, L"Backups", L"quillmere.log"}},
        // With what a backup never gives back, and why; the time line; what is refused.
        {L"Резервная копия параметров реестра",
         {L"Вернуть параметры, какими они были до последнего применения\u2026",
          L"Вернуть исходные параметры (до первого применения программой)\u2026", L"Alt+Space", L"Backups", L".reg",
          L"Windows Registry Editor Version 5.00", L"Выполнить перезагрузку сейчас ?", L"INACCESSIBLE_BOOT_DEVICE",
          L"; Время: ", L"-2.reg", L"1 МБ", L"«Администраторы»"}},
        // The three forms, the log and the worked examples of deployment.
        {L"Настройка многих компьютеров",
         {L"quillmere64.exe /apply", L"quillmere64.exe /restore", L"quillmere64.exe /?", L"/log", L"quillmere.log",
          // The recipes run the program from a folder only administrators write, once copied.
          L"set \"folder=%ProgramFiles%\\Quillmere\"",
          L"copy /y \\\\server\\share\\quillmere64.exe \"%folder%\\\" >nul || exit /b 1",
          L"\"%folder%\\quillmere64.exe\" /apply \\\\server\\share\\ssd.txt", L"install.cmd",
          L"-ToSession $session -ErrorAction Stop", L"quillmere64.exe /apply ssd.txt", L"3010", L"Invoke-Command",
          L"$LASTEXITCODE", L"Copy-Item", L"UTF-8", L"20 секунд", L"Сохранить состояние опций.",
          L"quillmere64.exe /apply recommended"}},
        // Status line 1: the version, then the kind of the system disk.
        {L"Главное окно",
         {L"· системный диск: SSD, TRIM поддерживается", L"· системный диск: HDD (настройки рассчитаны на SSD)",
          L"· тип системного диска не определён"}},
    };
    for (const auto& topic : topics) {
        SCOPED_TRACE(ToUtf8(topic.title));
        const std::wstring page = VisibleText(TopicPage(topic.title));
        for (const auto& mention : topic.mentions) {
            EXPECT_TRUE(Mentions(page, mention));
        }
    }
}

// The backup page lists what a backup holds: every value an option writes, and those the
// special actions and the console commands change.
TEST_F(HelpFile, BackupTopicNamesEveryValueTheProgramMayChange) {
    const std::wstring page = VisibleText(TopicPage(L"Резервная копия параметров реестра"));
    ASSERT_FALSE(page.empty());
    std::vector<std::pair<std::wstring, std::wstring>> settings = {
        {paths::kSysMainServiceKey, L"Start"},
        {paths::kMemoryManagementKey, L"PagingFiles"},
        {paths::kFileSystemKey, L"DisableDeleteNotify"},
        {L"SYSTEM\\CurrentControlSet\\Control\\Power", L"HibernateEnabled"},
        {paths::kOptimalLayoutKey, L"LayoutFilePath"},
        {paths::kMsahciServiceKey, L"Start"},
        {paths::kStorahciServiceKey, L"ErrorControl"},
        {paths::kStorahciStartOverrideKey, L""},
    };
    for (const auto& option : options::OptionCatalogue()) {
        if (!option.key.empty()) settings.emplace_back(option.key, option.value);
    }
    for (const auto& [key, value] : settings) {
        SCOPED_TRACE(ToUtf8(key) + " " + ToUtf8(value));
        EXPECT_TRUE(Mentions(page, key));
        if (!value.empty()) {
            EXPECT_TRUE(Mentions(page, value));
        }
    }
}

// F1 opens these pages by name: each must be compiled in, and an option's or a special
// action's must be the topic the contents list under its caption.
TEST_F(HelpFile, EveryPageTheProgramOpensIsCompiledIn) {
    const auto expectCompiled = [&](std::wstring_view page, const std::string& what) {
        EXPECT_TRUE(EndsWith(page, L".htm")) << what;
        EXPECT_TRUE(Listed(page)) << what << ": " << ToUtf8(page) << " is not in the help";
        EXPECT_TRUE(HelpSourceExists(page)) << what << ": " << ToUtf8(page);
    };
    const auto expectTopicOf = [&](std::wstring_view caption, std::wstring_view page) {
        const SitemapItem* topic = Find(contents, Trimmed(caption));
        ASSERT_NE(topic, nullptr) << ToUtf8(caption);
        EXPECT_EQ(ToUtf8(topic->page), ToUtf8(page)) << ToUtf8(caption);
    };
    expectCompiled(ui::kHelpStartPage, "the start page");
    EXPECT_EQ(ui::kHelpStartPage, Option(L"Default topic"));
    for (const auto& option : options::OptionCatalogue()) {
        expectCompiled(option.helpPage, ToUtf8(texts::Text(texts::Language::Russian, option.caption)));
        expectTopicOf(texts::Text(texts::Language::Russian, option.caption), option.helpPage);
    }
    for (const auto& action : options::SpecialActions()) {
        expectCompiled(action.helpPage, ToUtf8(texts::Text(texts::Language::Russian, action.caption)));
        expectTopicOf(texts::Text(texts::Language::Russian, action.caption), action.helpPage);
    }
    for (const auto& link : options::ManualLinks()) {
        expectCompiled(link.helpPage, ToUtf8(texts::Text(texts::Language::Russian, link.caption)));
        expectTopicOf(L"Действия вручную", link.helpPage);
    }
    for (const ui::WindowRole role : ui::kAllWindowRoles) {
        expectCompiled(ui::HelpPageOf(role), "window role " + std::to_string(static_cast<int>(role)));
    }
}

TEST_F(HelpFile, EveryPageHasAnIndexKeyword) {
    for (const auto& page : ListedPages()) {
        const bool indexed =
            std::any_of(index.begin(), index.end(), [&](const SitemapItem& item) { return item.page == page; });
        EXPECT_TRUE(indexed) << ToUtf8(page) << " cannot be found through the index";
    }
}

TEST_F(HelpFile, IndexLeadsTheWordsUsersTryToTheirPages) {
    // The viewer's index jumps to the first keyword that begins with what the user types.
    const struct {
        std::wstring typed;
        std::wstring page;
        std::wstring pageMentions;  // so that the keyword does not lead to a page about something else
    } words[] = {
        {L"синий экран", L"ahci.htm", L"синим экраном"},
        {L"правый щелчок", L"keyboard_mouse.htm", L"Правый щелчок"},
        {L"спящий режим", L"hibernation.htm", L"спящий режим"},
        {L"восстановление системы", L"system_protection.htm", L"Восстановление системы"},
        {L"64-разрядная", L"index.htm", L"quillmere64.exe"},
        {L"удаление программы", L"messages.htm", L"удалить программу"},
        {L"разблокировать", L"index.htm", L"Разблокировать"},
        {L"масштаб экрана", L"main_window.htm", L"масштаб"},
        {L"тип системного диска", L"main_window.htm", L"тип системного диска"},
        {L"24H2", L"remove_page_file.htm", L"PagingFiles"},
        {L"резервная копия", L"backup.htm", L"Backups"},
        {L"системное меню", L"backup.htm", L"системное меню"},
        {L"командная строка", L"many_computers.htm", L"/apply"},
        {L"групповая политика", L"many_computers.htm", L"Автозагрузка"},
        {L"3010", L"many_computers.htm", L"3010"},
        {L"журнал", L"many_computers.htm", L"quillmere.log"},
        {L"Ctrl+R", L"advice.htm", L"Ctrl+R"},
        {L"рекомендуемые", L"advice.htm", L"Рекомендуемые для этого компьютера"},
        {L"ноутбук", L"hibernation.htm", L"Ноутбуки"},
        {L"батарея", L"advice.htm", L"Батарея"},
        {L"Применить всё равно", L"advice.htm", L"Применить всё равно?"},
    };
    for (const auto& word : words) {
        SCOPED_TRACE(ToUtf8(word.typed));
        const bool found = std::any_of(index.begin(), index.end(), [&](const SitemapItem& item) {
            return item.name.starts_with(word.typed) && item.page == word.page;
        });
        EXPECT_TRUE(found) << "no keyword beginning with it leads to " << ToUtf8(word.page);
        EXPECT_TRUE(Mentions(VisibleText(ReadHelpSource(word.page)), word.pageMentions));
    }
}

// Deployment tools act on the exit code: the page's table gives each one the program ends with.
TEST_F(HelpFile, ManyComputersPageListsEveryExitCode) {
    const std::wstring html = TopicPage(L"Настройка многих компьютеров");
    std::vector<std::wstring> codes;
    for (const auto& table : Tables(html)) {
        if (table.rows.empty() || table.rows.front().empty() ||
            VisibleText(table.rows.front().front().content) != L"Код") {
            continue;
        }
        for (std::size_t row = 1; row < table.rows.size(); ++row)
            codes.push_back(VisibleText(table.rows[row].front().content));
    }
    const std::vector<std::wstring> expected = {L"0", L"3010", L"1", L"2", L"3", L"4", L"5"};
    EXPECT_EQ(codes, expected);
}

TEST_F(HelpFile, NtfsOptionIsFoundWhicheverLetterCTheUserTypes) {
    // The caption has a Latin "c" between Russian words; a user types the Russian one.
    const auto option = std::find_if(options::OptionCatalogue().begin(), options::OptionCatalogue().end(),
                                     [](const auto& o) { return o.id == OptionId::RaiseNtfsMemoryLimit; });
    ASSERT_NE(option, options::OptionCatalogue().end());
    const std::wstring latin = RussianCaption(option->caption);
    const auto letter = latin.find(L" c ");
    ASSERT_NE(letter, std::wstring::npos) << "the caption no longer has a Latin c";
    std::wstring cyrillic = latin;
    cyrillic[letter + 1] = L'\u0441';

    const SitemapItem* topic = Find(contents, latin);
    ASSERT_NE(topic, nullptr);
    for (const auto& spelling : {latin, cyrillic}) {
        const SitemapItem* keyword = Find(index, spelling);
        ASSERT_NE(keyword, nullptr) << "the index has no keyword \"" << ToUtf8(spelling) << "\"";
        EXPECT_EQ(ToUtf8(keyword->page), ToUtf8(topic->page));
    }
}

// The help window (see the project's [WINDOWS]) is 800 pixels wide, of which the contents and
// index pane takes 240: a page is shown about 540 pixels wide. The body's margins (2 x 16 px)
// and a vertical scroll bar (17 px) leave 491, so a table may ask for 480 at most.
constexpr long kMaxTableWidth = 480;
// A cell is never narrower than its longest run of characters that cannot wrap. Table text is
// 9.5 pt, 12.7 px at 96 DPI, where Tahoma's letters average about 7 px and Courier New's are
// 7.6 px: 8 px a character is an upper estimate. Each cell adds 2 x 8 px padding and a border.
constexpr long kPixelsPerCharacter = 8;
constexpr long kCellFrame = 17;

TEST_F(HelpFile, TablesFitThePageWithoutAHorizontalScrollBar) {
    // A table's explicit width is kept unless its cells cannot shrink to it; a row's cells
    // cannot be narrower together than the sum of their longest unbreakable runs.
    for (const auto& page : ListedPages()) {
        for (const auto& table : Tables(ReadHelpSource(page))) {
            SCOPED_TRACE(ToUtf8(page) + ": " + ToUtf8(table.tag));
            const std::wstring width = TagAttribute(table.tag, L"width");
            ASSERT_FALSE(width.empty()) << "the table sets no width";
            ASSERT_TRUE(std::all_of(width.begin(), width.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
                << "the width is not in pixels";
            const long tableWidth = std::stol(width);
            EXPECT_LE(tableWidth, kMaxTableWidth);
            ASSERT_FALSE(table.rows.empty());
            for (const auto& row : table.rows) {
                long rowWidth = 1;
                for (const auto& cell : row) {
                    // The row sum below only holds for cells of one column each, which wrap.
                    for (const auto* attribute : {L"colspan", L"rowspan", L"nowrap"}) {
                        EXPECT_EQ(AsciiLowered(cell.tag).find(attribute), std::wstring::npos) << ToUtf8(cell.tag);
                    }
                    rowWidth += static_cast<long>(LongestUnbreakableRun(cell.content)) * kPixelsPerCharacter +
                                kCellFrame;
                }
                EXPECT_LE(rowWidth, tableWidth) << "a row that cannot be narrower than " << rowWidth
                                                << " px: " << ToUtf8(VisibleText(row.front().content));
            }
        }
    }
}

TEST(HelpSourceReading, UnbreakableRunsEndOnlyWhereABrowserMayWrap) {
    const struct {
        std::wstring_view html;
        std::size_t longest;
    } cases[] = {
        {L"один два", 4},
        {L"<code>SYSTEM\\CurrentControlSet\\services</code>", 33},
        {L"<code>SYSTEM\\<wbr>CurrentControlSet\\<wbr>services</code>", 18},
        {L"<code>Start</code>&nbsp;=&nbsp;0", 9},
        {L"<a href=\"trim.htm\">Trim</a>,", 5},
        {L"Включить<br>Trim", 8},
        {L"&mdash;", 1},
        {L"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LongestUnbreakableRun(c.html), c.longest) << ToUtf8(c.html);
    }
}

TEST(HelpSourceReading, TablesYieldTheirRowsAndCells) {
    const auto tables = Tables(
        L"<p>x</p><TABLE class=\"grid\" width=\"480\"><tr><th>A</th><th>B</th></tr>"
        L"<tr><td>1</td><td rowspan=\"2\">2<br>3</td></tr></table><table><tr><td>z</td></tr></table>");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(ToUtf8(TagAttribute(tables[0].tag, L"width")), "480");
    ASSERT_EQ(tables[0].rows.size(), 2u);
    ASSERT_EQ(tables[0].rows[1].size(), 2u);
    EXPECT_EQ(ToUtf8(tables[0].rows[0][1].content), "B");
    EXPECT_EQ(ToUtf8(tables[0].rows[1][1].tag), "<td rowspan=\"2\">");
    EXPECT_EQ(ToUtf8(tables[0].rows[1][1].content), "2<br>3");
    EXPECT_TRUE(TagAttribute(tables[1].tag, L"width").empty());
}

TEST_F(HelpFile, LinksBetweenPagesLeadToCompiledFiles) {
    for (const auto& page : ListedPages()) {
        SCOPED_TRACE(ToUtf8(page));
        for (std::wstring target : LinkTargets(ReadHelpSource(page))) {
            if (target.find(L':') != std::wstring::npos) continue;  // outside the help file
            target = target.substr(0, target.find(L'#'));
            if (!target.empty()) {
                EXPECT_TRUE(Listed(target)) << ToUtf8(target);
            }
        }
    }
}

TEST_F(HelpFile, SourcesAreWindows1251AndSayTheirCharset) {
    std::vector<std::wstring> sitemaps = {Option(L"Contents file"), Option(L"Index file")};
    std::vector<std::wstring> sources = ListedPages();
    sources.insert(sources.end(), sitemaps.begin(), sitemaps.end());
    for (const auto& source : sources) {
        SCOPED_TRACE(ToUtf8(source));
        const auto bytes = ReadHelpSourceBytes(source);
        // A byte-order mark would show in the viewer as text before the page.
        EXPECT_EQ(platform::DetectTextEncoding(bytes), platform::TextEncoding::Ansi);
        EXPECT_TRUE(Mentions(ReadHelpSource(source), L"charset=windows-1251"));
        // UTF-8 Cyrillic read as Windows-1251 turns into "Р" or "С" followed by a byte of
        // 0x80 to 0xBF, none of which is a Russian letter.
        const bool looksUtf8 = std::adjacent_find(bytes.begin(), bytes.end(), [](auto lead, auto next) {
                                   return (lead == 0xD0 || lead == 0xD1) && next >= 0x80 && next <= 0xBF;
                               }) != bytes.end();
        EXPECT_FALSE(looksUtf8);
    }
}

// Today's advice on the pages: each option's and special action's page has a table of the
// verdicts per Windows generation and disk kind (or battery), the reasons and the Microsoft pages
// they rest on, and one page has the whole table. Both must say what the program's table says.

using options::AdviceContext;
using options::AdviceSubject;
using options::DiskKind;
using options::Verdict;
using options::WindowsRelease;

std::wstring HelpPageOf(const AdviceSubject& subject) {
    if (const auto* option = std::get_if<OptionId>(&subject)) return std::wstring(options::Option(*option).helpPage);
    return std::wstring(options::Action(std::get<options::SpecialAction>(subject)).helpPage);
}

// The releases a row of the pages' tables stands for: a generation, as the advice differs by.
const std::vector<WindowsRelease>* ReleasesOfRow(const std::wstring& row) {
    static const std::vector<WindowsRelease> windows7 = {WindowsRelease::Windows7};
    static const std::vector<WindowsRelease> windows8 = {WindowsRelease::Windows8, WindowsRelease::Windows81};
    static const std::vector<WindowsRelease> windows10 = {WindowsRelease::Windows10, WindowsRelease::Windows11};
    if (row == L"7" || row == L"Windows 7") return &windows7;
    if (row == L"8 и 8.1" || row == L"Windows 8 и 8.1") return &windows8;
    if (row == L"10 и 11" || row == L"Windows 10 и 11") return &windows10;
    return nullptr;
}

// The disk kinds and battery states a column of an option page's table stands for.
std::vector<std::pair<DiskKind, bool>> ContextsOfColumn(const std::wstring& column) {
    if (column == L"SSD") return {{DiskKind::Ssd, false}, {DiskKind::Ssd, true}};
    if (column == L"HDD") return {{DiskKind::Hdd, false}, {DiskKind::Hdd, true}};
    if (column == L"без батареи") return {{DiskKind::Ssd, false}, {DiskKind::Hdd, false}};
    if (column == L"с батареей") return {{DiskKind::Ssd, true}, {DiskKind::Hdd, true}};
    return {};
}

std::optional<Verdict> VerdictOfWords(const std::wstring& words) {
    if (words == L"рекомендуется") return Verdict::Recommended;
    if (words == L"не рекомендуется") return Verdict::NotRecommended;
    if (words == L"на ваше усмотрение") return Verdict::Neutral;
    return std::nullopt;
}

std::optional<Verdict> VerdictOfMark(const std::wstring& mark) {
    if (mark == L"да") return Verdict::Recommended;
    if (mark == L"нет") return Verdict::NotRecommended;
    if (mark == L"\u2014") return Verdict::Neutral;
    return std::nullopt;
}

std::string VerdictName(std::optional<Verdict> verdict) {
    if (!verdict) return "unreadable";
    switch (*verdict) {
    case Verdict::Recommended: return "recommended";
    case Verdict::Neutral: return "neutral";
    case Verdict::NotRecommended: return "not recommended";
    }
    return "?";
}

std::vector<AdviceContext> EveryContext() {
    std::vector<AdviceContext> contexts;
    for (const WindowsRelease release : {WindowsRelease::Windows7, WindowsRelease::Windows8, WindowsRelease::Windows81,
                                         WindowsRelease::Windows10, WindowsRelease::Windows11}) {
        for (const DiskKind disk : {DiskKind::Ssd, DiskKind::Hdd, DiskKind::Unknown}) {
            for (const bool battery : {false, true}) contexts.push_back({release, disk, battery});
        }
    }
    return contexts;
}

TEST_F(HelpFile, EveryOptionAndSpecialActionPageSaysWhatIsAdvisedToday) {
    for (const AdviceSubject& subject : options::AdviceSubjects()) {
        const std::wstring page = HelpPageOf(subject);
        SCOPED_TRACE(ToUtf8(page));
        const std::wstring html = ReadHelpSource(page);
        EXPECT_NE(html.find(L"<h2>Что советуют сегодня</h2>"), std::wstring::npos);

        // The table headed "Windows", then columns of disk kinds or battery states.
        std::vector<HtmlTable> adviceTables;
        for (const auto& table : Tables(html)) {
            if (table.rows.empty() || table.rows[0].size() < 2) continue;
            const auto& header = table.rows[0];
            const bool ofAdvice = VisibleText(header[0].content) == L"Windows" &&
                                  std::all_of(header.begin() + 1, header.end(), [](const HtmlCell& cell) {
                                      return !ContextsOfColumn(VisibleText(cell.content)).empty();
                                  });
            if (ofAdvice) adviceTables.push_back(table);
        }
        ASSERT_EQ(adviceTables.size(), 1u) << "one table of verdicts";
        const HtmlTable& table = adviceTables.front();

        // Every Windows generation, disk kind and battery state has a cell that says its verdict.
        std::set<std::pair<WindowsRelease, std::pair<DiskKind, bool>>> covered;
        const auto& header = table.rows[0];
        for (std::size_t row = 1; row < table.rows.size(); ++row) {
            const auto& cells = table.rows[row];
            ASSERT_EQ(cells.size(), header.size());
            const auto* releases = ReleasesOfRow(VisibleText(cells[0].content));
            ASSERT_NE(releases, nullptr) << ToUtf8(VisibleText(cells[0].content));
            for (std::size_t column = 1; column < cells.size(); ++column) {
                const std::wstring heading = VisibleText(header[column].content);
                const auto contexts = ContextsOfColumn(heading);
                ASSERT_FALSE(contexts.empty()) << ToUtf8(heading);
                const std::optional<Verdict> shown = VerdictOfWords(VisibleText(cells[column].content));
                for (const WindowsRelease release : *releases) {
                    for (const auto& [disk, battery] : contexts) {
                        const Verdict verdict = options::AdviceFor(subject, {release, disk, battery}).verdict;
                        EXPECT_EQ(VerdictName(shown), VerdictName(verdict))
                            << ToUtf8(VisibleText(cells[0].content)) << ", " << ToUtf8(heading);
                        covered.insert({release, {disk, battery}});
                    }
                }
            }
        }
        EXPECT_EQ(covered.size(), 5u * 2u * 2u) << "a generation, disk kind or battery state without a cell";

        // The reasons, and the pages they rest on, by title and address.
        const std::wstring text = VisibleText(html);
        for (const AdviceContext& context : EveryContext()) {
            const options::Advice advice = options::AdviceFor(subject, context);
            EXPECT_TRUE(Mentions(text, texts::Text(texts::Language::Russian, advice.reason)));
            EXPECT_TRUE(Mentions(text, advice.source.title));
            EXPECT_TRUE(Mentions(text, advice.source.address));
        }
    }
}

TEST_F(HelpFile, AdvicePageHasTheWholeTable) {
    const std::wstring html = TopicPage(L"Что советуют сегодня");
    ASSERT_FALSE(html.empty());
    ExpectIndexed(L"Что советуют сегодня");
    std::set<DiskKind> disks;
    for (const auto& table : Tables(html)) {
        ASSERT_FALSE(table.rows.empty());
        const auto& header = table.rows[0];
        ASSERT_EQ(header.size(), 4u);
        const std::wstring first = VisibleText(header[0].content);
        SCOPED_TRACE(ToUtf8(first));
        const DiskKind disk = first.starts_with(L"С HDD") ? DiskKind::Hdd : DiskKind::Ssd;
        ASSERT_TRUE(first.starts_with(L"С HDD") || first.starts_with(L"С SSD"));
        disks.insert(disk);

        // Each subject's row or rows, by the page its caption links to; hibernation has one row
        // without a battery and one with.
        std::set<std::pair<std::wstring, bool>> covered;
        for (std::size_t row = 1; row < table.rows.size(); ++row) {
            const auto& cells = table.rows[row];
            ASSERT_EQ(cells.size(), 4u);
            const auto targets = LinkTargets(cells[0].content);
            ASSERT_EQ(targets.size(), 1u);
            const auto subject = std::find_if(options::AdviceSubjects().begin(), options::AdviceSubjects().end(),
                                              [&](const AdviceSubject& s) { return HelpPageOf(s) == targets[0]; });
            ASSERT_NE(subject, options::AdviceSubjects().end()) << ToUtf8(targets[0]);
            const std::wstring caption = VisibleText(cells[0].content);
            EXPECT_TRUE(Mentions(caption, options::SubjectCaption(*subject, texts::Language::Russian)));
            std::vector<bool> batteries = {false, true};
            if (caption.find(L"с батареей") != std::wstring::npos) batteries = {true};
            if (caption.find(L"без батареи") != std::wstring::npos) batteries = {false};
            for (std::size_t column = 1; column < 4; ++column) {
                const auto* releases = ReleasesOfRow(VisibleText(header[column].content));
                ASSERT_NE(releases, nullptr);
                const std::optional<Verdict> shown = VerdictOfMark(VisibleText(cells[column].content));
                for (const WindowsRelease release : *releases) {
                    for (const bool battery : batteries) {
                        const Verdict verdict = options::AdviceFor(*subject, {release, disk, battery}).verdict;
                        EXPECT_EQ(VerdictName(shown), VerdictName(verdict)) << ToUtf8(caption);
                    }
                }
            }
            for (const bool battery : batteries) covered.insert({targets[0], battery});
        }
        EXPECT_EQ(covered.size(), options::AdviceSubjects().size() * 2) << "a subject without its row";
    }
    EXPECT_EQ(disks, (std::set<DiskKind>{DiskKind::Ssd, DiskKind::Hdd}));
    const std::wstring text = VisibleText(html);
    for (const AdviceSubject& subject : options::AdviceSubjects()) {
        for (const AdviceContext& context : EveryContext()) {
            EXPECT_TRUE(Mentions(text, options::AdviceFor(subject, context).source.address));
        }
    }
}

}  // namespace
}  // namespace quillmere::testing
