#include "options/option_catalogue.h"

namespace quillmere::options {

const std::array<OptionInfo, kOptionCount>& OptionCatalogue() {
    static const std::array<OptionInfo, kOptionCount> catalogue = {{
        {OptionId::DisableSuperfetch, L"CheckBox1", L"Отключить Superfetch", &AppState::superfetchChanged},
        {OptionId::DisablePrefetcher, L"CheckBox2", L"Отключить Prefetcher", &AppState::prefetcherChanged},
        {OptionId::EnableTrim, L"CheckBox3", L"Включить Trim", &AppState::trimChanged},
        {OptionId::KeepKernelInMemory, L"CheckBox4", L"Оставлять ядро системы в памяти",
         &AppState::kernelInMemoryChanged},
        {OptionId::DisableSystemRestore, L"CheckBox5", L"Отключить функцию защиты системы ",
         &AppState::systemRestoreChanged},
        {OptionId::DisableSearchIndexing, L"CheckBox6", L"Отключить систему индексирования Windows",
         &AppState::searchIndexingChanged},
        {OptionId::EnlargeFileCache, L"CheckBox7", L"Увеличить размер кэша файловой системы",
         &AppState::largeCacheChanged},
        {OptionId::DisableLayoutIni, L"CheckBox8", L"Отключить создание файла Layout.ini ",
         &AppState::layoutIniChanged},
        {OptionId::DisableBootDefrag, L"CheckBox9", L"Отключить дефрагментацию системных файлов при загрузке",
         &AppState::bootDefragChanged},
        {OptionId::DisableHibernation, L"CheckBox10", L"Отключить режим гибернации", &AppState::hibernationChanged},
        {OptionId::DisableShortNames, L"CheckBox11", L"Отключить создание имён в формате MS-DOS",
         &AppState::shortNamesChanged},
        {OptionId::DisableDefragService, L"CheckBox12", L"Отключить службу дефрагментации",
         &AppState::defragServiceChanged},
        {OptionId::RaiseNtfsMemoryLimit, L"CheckBox13", L"Снять лимит c NTFS в плане использования памяти",
         &AppState::ntfsMemoryChanged},
        {OptionId::KeepPageFileAtShutdown, L"CheckBox14", L"Не производить очистку файла подкачки",
         &AppState::pageFileClearChanged},
    }};
    return catalogue;
}

const OptionInfo& Option(OptionId id) { return OptionCatalogue()[Index(id)]; }

const std::array<SpecialActionInfo, 2>& SpecialActions() {
    static const std::array<SpecialActionInfo, 2> actions = {{
        {SpecialAction::RemovePageFile, L"Label10", L"Полностью отключить и удалить файл подкачки",
         &AppState::pageFileRemovalRequested},
        {SpecialAction::EnableAhciMode, L"Label12", L"Включить режим AHCI в операционной системе",
         &AppState::ahciRequested},
    }};
    return actions;
}

const std::array<ManualLinkInfo, 2>& ManualLinks() {
    static const std::array<ManualLinkInfo, 2> links = {{
        {ManualLink::ScheduledDefragmentation, L"Label4", L"Отключите дефрагментацию диска по расписанию"},
        {ManualLink::ContentIndexing, L"Label5", L"Отключите индексирование содержимого файлов на диске"},
    }};
    return links;
}

}  // namespace quillmere::options
