#include "ui/hint_texts.h"

namespace quillmere::ui {

using options::AppState;
using options::OptionId;

const std::array<OptionHint, options::kOptionCount>& OptionHints() {
    static const std::array<OptionHint, options::kOptionCount> hints = {{
        {OptionId::DisableSuperfetch, 2,
         L"Поддерживает и улучшает производительность системы.",
         L"Однако для SSD эта служба совершенно не нужна.",
         L"Ключ ветки реестра: EnableSuperfetch", nullptr},
        {OptionId::DisablePrefetcher, -1,
         L"Компонент системы,сокращающий время запуска приложений.",
         L"Для системы,установленной на SSD,абсолютно бесполезен.",
         L"Ключ ветки реестра: EnablePrefetcher", nullptr},
        {OptionId::EnableTrim, -1,
         L"Очень важная команда.Обязательно должна быть включена.",
         L"",
         L"Команда: fsutil behavior set disabledeletenotify", nullptr},
        {OptionId::KeepKernelInMemory, -1,
         L"Ядро системы не сбрасывается в файл подкачки.",
         L"Необходимо иметь более 2-ух гигабайт оперативной памяти.",
         L"Ключ ветки реестра: DisablePagingExecutive", nullptr},
        {OptionId::DisableSystemRestore, -1,
         L"Отключает защиту системы и восстановление системы.",
         L"Можно отключить при небольшой ёмкости SSD.",
         L"Ключ ветки реестра: DisableSR", &AppState::systemRestoreValuePresent},
        {OptionId::DisableSearchIndexing, 1,
         L"Отключает службу индексирования Windows.",
         L"Можно отключить,если используете стороннюю программу поиска.",
         L"Ключ ветки реестра: Start", nullptr},
        {OptionId::EnlargeFileCache, -1,
         L"Минимизирует использование файловой подсистемы.",
         L"Необходимо иметь более 2-ух гигабайт оперативной памяти.",
         L"Ключ ветки реестра: LargeSystemCache", nullptr},
        {OptionId::DisableLayoutIni, -1,
         L"Хранит информацию,используемую дефрагментатором Windows.",
         L"Для системы,установленной на SSD,можно отключить.",
         L"Ключ ветки реестра: EnableAutoLayout", &AppState::autoLayoutValuePresent},
        {OptionId::DisableBootDefrag, -1,
         L"Дефрагментация системных файлов ускоряет загрузку системы.",
         L"Однако для SSD строго рекомендуется отключить.",
         L"Ключ ветки реестра: Enable", &AppState::bootOptimizeValuePresent},
        {OptionId::DisableHibernation, -1,
         L"Отключает режим гибернации и удаляет файл hiberfil.sys.",
         L"Освобождает место на системном диске.",
         L"Команда: powercfg /h", nullptr},
        {OptionId::DisableShortNames, -1,
         L"Отключает создание имён файлов в формате \"8.3\".",
         L"Увеличивает скорость работы с файлами в Windows.",
         L"Ключ ветки реестра: NtfsDisable8dot3NameCreation", nullptr},
        {OptionId::DisableDefragService, -1,
         L"Отключает службу дефрагментации дисков.",
         L"Запуск штатного дефрагментатора не будет возможен.",
         L"Ключ ветки реестра: Start", nullptr},
        {OptionId::RaiseNtfsMemoryLimit, -1,
         L"Улучшает быстродействие файловой системы.",
         L"Рекомендуется при большом количестве оперативной памяти.",
         L"Ключ ветки реестра: NtfsMemoryUsage", nullptr},
        {OptionId::KeepPageFileAtShutdown, 1,
         L"Отключает очистку файла подкачки при перезагрузке системы.",
         L"Рекомендуется при размещении файла подкачки на SSD.",
         L"Ключ ветки реестра: ClearPageFileAtShutdown", nullptr},
    }};
    return hints;
}

const OptionHint& HintFor(OptionId option) { return OptionHints()[options::Index(option)]; }

const std::array<ActionLinkHint, 4>& ActionLinkHints() {
    static const std::array<ActionLinkHint, 4> hints = {{
        {L"Label4", 0, L"Для SSD дефрагментация не нужна.", L"Отключите автоматическую дефрагментацию диска."},
        {L"Label5", 0, L"Для SSD индексирование рекомендуется отключить.",
         L"Примените изменение к диску и ко всем папкам и файлам."},
        {L"Label10", 0, L"Отключает файл подкачки и удаляет его после перезагрузки.",
         L"Необходимо иметь большое количество оперативной памяти."},
        {L"Label12", 0, L"Активирует режим AHCI в реестре операционной системы.",
         L"Для дальнейших действий читайте файл справки."},
    }};
    return hints;
}

const std::array<Line3Hint, 4>& Line3Hints() {
    static const std::array<Line3Hint, 4> hints = {{
        {L"Label1", L"Переход на сайт автора программы."},
        {L"Label2", L"Переход на сайт автора программы."},
        {L"Label7", L"Сохранение текущего состояния опций."},
        {L"Label8", L"Загрузка сохранённого состояния опций."},
    }};
    return hints;
}

const ActionLinkHint* FindActionLinkHint(std::wstring_view labelName) {
    for (const ActionLinkHint& hint : ActionLinkHints()) {
        if (hint.labelName == labelName) return &hint;
    }
    return nullptr;
}

const Line3Hint* FindLine3Hint(std::wstring_view labelName) {
    for (const Line3Hint& hint : Line3Hints()) {
        if (hint.labelName == labelName) return &hint;
    }
    return nullptr;
}

HintLines OptionHintLines(OptionId option, const AppState& state) {
    const OptionHint& hint = HintFor(option);
    HintLines lines{hint.line1, hint.line2, hint.line3};
    if (option == OptionId::EnableTrim) lines.line2 = state.trimEnabled != 0 ? kTrimOnLine2 : kTrimOffLine2;
    if (hint.valuePresent != nullptr && state.*hint.valuePresent == 0) lines.line3 = kValueMissingLine3;
    return lines;
}

}  // namespace quillmere::ui
