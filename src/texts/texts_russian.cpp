// The program's texts in Russian.

#include "texts/text_table.h"

namespace quillmere::texts {

const TextTable& RussianTexts() {
    static constexpr TextTable table = {{
        // The option boxes, in OptionId order
        {TextId::CaptionDisableSuperfetch, L"Отключить Superfetch"},
        {TextId::CaptionDisablePrefetcher, L"Отключить Prefetcher"},
        {TextId::CaptionEnableTrim, L"Включить Trim"},
        {TextId::CaptionKeepKernelInMemory, L"Оставлять ядро системы в памяти"},
        {TextId::CaptionDisableSystemRestore, L"Отключить функцию защиты системы "},
        {TextId::CaptionDisableSearchIndexing, L"Отключить систему индексирования Windows"},
        {TextId::CaptionEnlargeFileCache, L"Увеличить размер кэша файловой системы"},
        {TextId::CaptionDisableLayoutIni, L"Отключить создание файла Layout.ini "},
        {TextId::CaptionDisableBootDefrag, L"Отключить дефрагментацию системных файлов при загрузке"},
        {TextId::CaptionDisableHibernation, L"Отключить режим гибернации"},
        {TextId::CaptionDisableShortNames, L"Отключить создание имён в формате MS-DOS"},
        {TextId::CaptionDisableDefragService, L"Отключить службу дефрагментации"},
        {TextId::CaptionRaiseNtfsMemoryLimit, L"Снять лимит c NTFS в плане использования памяти"},
        {TextId::CaptionKeepPageFileAtShutdown, L"Не производить очистку файла подкачки"},
        // The boxes' hints: three status lines each, in OptionId order
        {TextId::HintSuperfetch1, L"Поддерживает и улучшает производительность системы."},
        {TextId::HintSuperfetch2, L"Однако для SSD эта служба совершенно не нужна."},
        {TextId::HintSuperfetch3, L"Ключ ветки реестра: EnableSuperfetch"},
        {TextId::HintPrefetcher1, L"Компонент системы,сокращающий время запуска приложений."},
        {TextId::HintPrefetcher2, L"Для системы,установленной на SSD,абсолютно бесполезен."},
        {TextId::HintPrefetcher3, L"Ключ ветки реестра: EnablePrefetcher"},
        {TextId::HintTrim1, L"Очень важная команда.Обязательно должна быть включена."},
        {TextId::HintTrim3, L"Команда: fsutil behavior set disabledeletenotify"},
        {TextId::HintKernel1, L"Ядро системы не сбрасывается в файл подкачки."},
        {TextId::HintKernel2, L"Необходимо иметь более 2-ух гигабайт оперативной памяти."},
        {TextId::HintKernel3, L"Ключ ветки реестра: DisablePagingExecutive"},
        {TextId::HintSystemRestore1, L"Отключает защиту системы и восстановление системы."},
        {TextId::HintSystemRestore2, L"Можно отключить при небольшой ёмкости SSD."},
        {TextId::HintSystemRestore3, L"Ключ ветки реестра: DisableSR"},
        {TextId::HintSearchIndexing1, L"Отключает службу индексирования Windows."},
        {TextId::HintSearchIndexing2, L"Можно отключить,если используете стороннюю программу поиска."},
        {TextId::HintSearchIndexing3, L"Ключ ветки реестра: Start"},
        {TextId::HintFileCache1, L"Минимизирует использование файловой подсистемы."},
        {TextId::HintFileCache2, L"Необходимо иметь более 2-ух гигабайт оперативной памяти."},
        {TextId::HintFileCache3, L"Ключ ветки реестра: LargeSystemCache"},
        {TextId::HintLayoutIni1, L"Хранит информацию,используемую дефрагментатором Windows."},
        {TextId::HintLayoutIni2, L"Для системы,установленной на SSD,можно отключить."},
        {TextId::HintLayoutIni3, L"Ключ ветки реестра: EnableAutoLayout"},
        {TextId::HintBootDefrag1, L"Дефрагментация системных файлов ускоряет загрузку системы."},
        {TextId::HintBootDefrag2, L"Однако для SSD строго рекомендуется отключить."},
        {TextId::HintBootDefrag3, L"Ключ ветки реестра: Enable"},
        {TextId::HintHibernation1, L"Отключает режим гибернации и удаляет файл hiberfil.sys."},
        {TextId::HintHibernation2, L"Освобождает место на системном диске."},
        {TextId::HintHibernation3, L"Команда: powercfg /h"},
        {TextId::HintShortNames1, L"Отключает создание имён файлов в формате \"8.3\"."},
        {TextId::HintShortNames2, L"Увеличивает скорость работы с файлами в Windows."},
        {TextId::HintShortNames3, L"Ключ ветки реестра: NtfsDisable8dot3NameCreation"},
        {TextId::HintDefragService1, L"Отключает службу дефрагментации дисков."},
        {TextId::HintDefragService2, L"Запуск штатного дефрагментатора не будет возможен."},
        {TextId::HintDefragService3, L"Ключ ветки реестра: Start"},
        {TextId::HintNtfsMemory1, L"Улучшает быстродействие файловой системы."},
        {TextId::HintNtfsMemory2, L"Рекомендуется при большом количестве оперативной памяти."},
        {TextId::HintNtfsMemory3, L"Ключ ветки реестра: NtfsMemoryUsage"},
        {TextId::HintPageFileClearing1, L"Отключает очистку файла подкачки при перезагрузке системы."},
        {TextId::HintPageFileClearing2, L"Рекомендуется при размещении файла подкачки на SSD."},
        {TextId::HintPageFileClearing3, L"Ключ ветки реестра: ClearPageFileAtShutdown"},
        {TextId::HintTrimOn, L"На данный момент Trim ВКЛЮЧЁН в системе."},
        {TextId::HintTrimOff, L"На данный момент Trim ОТКЛЮЧЁН.Рекомендуется включить."},
        {TextId::HintValueMissing, L"Ключ отсутствует в реестре"},
        // The links, headings, lines and buttons of the main window
        {TextId::CaptionRemovePageFile, L"Полностью отключить и удалить файл подкачки"},
        {TextId::CaptionEnableAhciMode, L"Включить режим AHCI в операционной системе"},
        {TextId::CaptionScheduledDefragmentation, L"Отключите дефрагментацию диска по расписанию"},
        {TextId::CaptionContentIndexing, L"Отключите индексирование содержимого файлов на диске"},
        {TextId::ManualStepsHeading, L"Действия вручную:"},
        {TextId::SpecialActionsHeading, L"Особые действия:"},
        {TextId::DescriptionLine, L"Программа для быстрой настройки системы под SSD."},
        {TextId::ShortcutLegend, L"Ctrl+A - выделить всё.Ctrl+Z - сбросить всё.F1 - справка."},
        {TextId::SaveLink, L"Сохранить состояние опций."},
        {TextId::LoadLink, L"Загрузить состояние опций. "},
        {TextId::ApplyButton, L"Применить изменения"},
        {TextId::ExitButton, L"Выход из программы"},
        // The links' hints
        {TextId::HintDefragmenterLink1, L"Для SSD дефрагментация не нужна."},
        {TextId::HintDefragmenterLink2, L"Отключите автоматическую дефрагментацию диска."},
        {TextId::HintDrivePropertiesLink1, L"Для SSD индексирование рекомендуется отключить."},
        {TextId::HintDrivePropertiesLink2, L"Примените изменение к диску и ко всем папкам и файлам."},
        {TextId::HintPageFileLink1, L"Отключает файл подкачки и удаляет его после перезагрузки."},
        {TextId::HintPageFileLink2, L"Необходимо иметь большое количество оперативной памяти."},
        {TextId::HintAhciLink1, L"Активирует режим AHCI в реестре операционной системы."},
        {TextId::HintAhciLink2, L"Для дальнейших действий читайте файл справки."},
        {TextId::HintAuthorLink, L"Переход на сайт автора программы."},
        {TextId::HintSaveLink, L"Сохранение текущего состояния опций."},
        {TextId::HintLoadLink, L"Загрузка сохранённого состояния опций."},
        // Status line 1: what the system disk is, after the version
        {TextId::DiskKindUnknown, L"тип системного диска не определён"},
        {TextId::DiskHdd, L"системный диск: HDD (настройки рассчитаны на SSD)"},
        {TextId::DiskSsdWithTrim, L"системный диск: SSD, TRIM поддерживается"},
        {TextId::DiskSsd, L"системный диск: SSD"},
        // Today's advice. %1: the Windows release, %2: the disk kind
        {TextId::AudienceWithDisk, L"%1 с %2"},
        {TextId::AdviceRecommended, L"Для %1 рекомендуется: %2"},
        {TextId::AdviceNotRecommended, L"Для %1 не рекомендуется: %2"},
        {TextId::HarmQuestionHeading, L"Для %1 не рекомендуется:"},
        {TextId::HarmQuestionUntick, L"снять отметку «%1»"},
        {TextId::ApplyAnywayQuestion, L"Применить всё равно?"},
        // The reasons after the advice's verdict: short, one line
        {TextId::ReasonSuperfetchOffBySsdWindows7, L"Windows 7 сама отключает её для быстрых SSD"},
        {TextId::ReasonSuperfetchServesPrefetch, L"нужна API предвыборки"},
        {TextId::ReasonSuperfetchSpeedsHdd, L"ускоряет запуск программ"},
        {TextId::ReasonPrefetcherOffBySsdWindows7, L"Windows 7 сама отключает его для быстрых SSD"},
        {TextId::ReasonPrefetcherSpeedsSsd, L"ускоряет запуск и на SSD"},
        {TextId::ReasonSpeedsBootAndStart, L"ускоряет загрузку и запуск"},
        {TextId::ReasonTrimKeepsSsdFast, L"SSD не теряет скорость"},
        {TextId::ReasonTrimNotForHdd, L"жёсткий диск Trim не принимает"},
        {TextId::ReasonKernelIsForTracing, L"средство трассировки, SSD не касается"},
        {TextId::ReasonNoRestorePoints, L"нет точек восстановления"},
        {TextId::ReasonIndexNotAnSsdMatter, L"не про SSD: без индекса поиск медленнее"},
        {TextId::ReasonFileCacheForServers, L"настройка для серверов, SSD не касается"},
        {TextId::ReasonFileCacheTakesMemory, L"память уйдёт под кэш"},
        {TextId::ReasonLayoutUnneededOnSsd, L"на SSD раскладка файлов не нужна"},
        {TextId::ReasonBootDefragSpeedsHdd, L"ускоряет загрузку системы"},
        {TextId::ReasonHibernationFileSpace, L"освобождает место на диске"},
        {TextId::ReasonHibernationBacksFastStartup, L"освобождает место, но выключает быстрый запуск"},
        {TextId::ReasonHibernationSavesLowBattery, L"нужна при разряде"},
        {TextId::ReasonShortNamesForOldPrograms, L"не про SSD; старым установщикам они нужны"},
        {TextId::ReasonDefragServiceSkipsSsdWindows7, L"Windows 7 не дефрагментирует SSD по расписанию"},
        {TextId::ReasonDefragServiceRetrimsSsd, L"нет ежемесячного Trim"},
        {TextId::ReasonDefragServiceServesHdd, L"не будет дефрагментации"},
        {TextId::ReasonNtfsMemoryEitherWay, L"может и ускорить, и замедлить систему"},
        {TextId::ReasonPageFileClearingIsSecurity, L"так по умолчанию; очистка защищает данные"},
        {TextId::ReasonPageFileBacksMemory, L"нет дампов, мало памяти"},
        {TextId::ReasonAhciFasterThanIde, L"режим AHCI быстрее IDE"},
        // The small dialogs
        {TextId::ChangesApplied, L"Изменения успешно применены !"},
        {TextId::StateSaved, L"Состояние опций успешно сохранено."},
        {TextId::StateLoaded, L"Состояние опций успешно загружено."},
        {TextId::ChangesNotApplied, L"Кнопка \"Применить изменения\" не была нажата."},
        {TextId::DamagedStateFile, L"Файл сохранения повреждён."},
        {TextId::RestartQuestion, L"Выполнить перезагрузку сейчас ?"},
        {TextId::NoticeOk, L"ОК"},
        {TextId::DamagedStateFileOk, L"OK"},
        {TextId::Yes, L"Да"},
        {TextId::No, L"Нет"},
        // The system menu
        {TextId::MenuRecommended, L"Рекомендуемые для этого компьютера\tCtrl+R"},
        {TextId::MenuRestoreLast, L"Вернуть параметры, какими они были до последнего применения…"},
        {TextId::MenuRestoreOriginal, L"Вернуть исходные параметры (до первого применения программой)…"},
        {TextId::LanguageName, L"Русский"},
        // Restoring from a backup. %1: the backup's date and time or a failure, %2: its path
        {TextId::ConfirmRestore, L"Восстановить параметры из резервной копии от %1?\n\n%2"},
        {TextId::BackupRefused,
         L"Файл резервной копии повреждён или создан не этой программой. Параметры не изменены.\n\n%1"},
        {TextId::Restored, L"Параметры восстановлены из резервной копии.\n"},
        {TextId::NothingToRestore, L"Параметры уже такие, как в резервной копии."},
        {TextId::PartlyRestored, L"Восстановить параметры удалось не полностью: %1."},
        {TextId::RestoredBeforeFailure, L"\nВосстановлено до ошибки: %1."},
        {TextId::NotRestored, L"\nНе восстановлено: %1."},
        {TextId::KeptKeys,
         L"Разделы реестра, которые программа создала, а другие программы с тех пор заполнили, оставлены:"},
        {TextId::NeverRestored,
         L"Параметры драйвера AHCI не возвращаются никогда: без драйвера AHCI Windows в режиме AHCI не "
         L"загрузится. Оставлены:"},
        {TextId::KeyMissing, L"Разделов этих параметров больше нет, программа их не создаёт. Пропущены:"},
        // Failures. %1: what failed
        {TextId::ClosingMessage, L"%1. Программа будет закрыта."},
        {TextId::CannotStart, L"Запуск программы невозможен! Программа будет закрыта."},
        {TextId::SixtyFourBitWindows,
         L"Эта версия Quillmere работает только в 32-разрядной Windows. Для 64-разрядной Windows запустите "
         L"quillmere64.exe."},
        {TextId::HelpFileMissing, L"Файл справки Quillmere.chm не найден рядом с программой."},
        {TextId::WindowColourOff,
         L"Пока в Windows включена высокая контрастность, окна программы рисуются цветами её темы; цвет окна "
         L"выбрать нельзя."},
        {TextId::ApplyUndone, L".\nИзменения реестра, внесённые до ошибки, отменены."},
        {TextId::ApplyNotUndone, L".\nНе удалось вернуть прежние значения: "},
        {TextId::ApplyCommandsRun, L"\nУже выполненные команды отменить нельзя: "},
        {TextId::ChangesNotMade, L"%1. Изменения не применены."},
        {TextId::BackupNotWritten, L"Не удалось сохранить резервную копию параметров в файл \"%1\": %2"},
        {TextId::BackupFolderNotMade, L"не удалось создать папку \"%1\""},
        {TextId::NoFreeBackupName, L"все имена этой секунды заняты"},
        // The backup file's comment lines. The time line and the last line are read back in either language
        {TextId::BackupComment,
         L" Резервная копия параметров реестра, которые изменила программа Quillmere, в том виде, в каком "
         L"они были до изменений. Чтобы вернуть их, дважды щёлкните этот файл или выберите в системном "
         L"меню окна программы «Восстановить параметры из резервной копии…»."},
        {TextId::BackupAhciComment,
         L" Подготовку к режиму AHCI (драйверы msahci и storahci) копия не отменяет: запуск драйвера AHCI "
         L"при загрузке безвреден, пока контроллер работает в режиме IDE, а без него Windows в режиме AHCI "
         L"не загружается (синий экран INACCESSIBLE_BOOT_DEVICE, \"inaccessible boot device\")."},
        {TextId::BackupTimeComment, L" Время: "},
        {TextId::BackupEnd, L" Конец резервной копии."},
        // The command line. %1: an argument or a file
        {TextId::UsageIntro,
         L"Quillmere без окна: настройка Windows для SSD по сохранённому состоянию опций.\r\n"
         L"\r\n"
         L"  %1 /apply <файл состояния> [/log <файл журнала>]\r\n"
         L"      Применяет отметки из файла состояния опций (его записывает ссылка\r\n"
         L"      «Сохранить состояние опций.» в окне программы), сохранив прежние значения\r\n"
         L"      в папку Backups рядом с программой. Перезагрузку не выполняет.\r\n"
         L"  %1 /apply recommended [/log <файл журнала>]\r\n"
         L"      Применяет отметки, которые сегодня советуют для этой версии Windows и\r\n"
         L"      этого системного диска (файл состояния не нужен).\r\n"
         L"  %1 /restore <файл резервной копии> [/log <файл журнала>]\r\n"
         L"      Возвращает значения реестра из резервной копии (файла из папки Backups).\r\n"
         L"  %1 /?\r\n"
         L"      Показывает эту справку.\r\n"
         L"\r\n"
         L"Без /log журнал дописывается в файл quillmere.log в папке программы.\r\n"
         L"Ключи можно писать через / или -, в любом регистре.\r\n"
         L"/lang ru или /lang en выбирает язык сообщений.\r\n"
         L"\r\n"
         L"Коды завершения:\r\n"},
        {TextId::UsageExample,
         L"\r\nПример:\r\n  %1 /apply \\\\server\\share\\ssd.txt /log C:\\Windows\\Temp\\quillmere.log\r\n"},
        {TextId::UsageHint, L"Справка: %1 /?"},
        {TextId::ExitDone, L"изменения применены, перезагрузка не нужна"},
        {TextId::ExitDoneRestartNeeded, L"изменения применены, нужна перезагрузка"},
        {TextId::ExitFailure, L"ошибка; её текст записан в журнал"},
        {TextId::ExitBadArguments, L"неверные аргументы, файл не найден или повреждён; ничего не изменено"},
        {TextId::ExitAnotherCopyRunning, L"программа уже запущена; ничего не изменено"},
        {TextId::ExitUnsupportedWindows,
         L"Windows ниже версии 6.1 или 32-разрядная программа в 64-разрядной Windows; ничего не изменено"},
        {TextId::ExitNotAdministrator, L"программа запущена без прав администратора; ничего не изменено"},
        {TextId::ArgumentUnexpected, L"Лишний аргумент «%1»."},
        {TextId::ArgumentOneMode, L"Можно указать только одно из: /apply, /restore, /?."},
        {TextId::ArgumentApplyNeedsFile, L"После /apply укажите файл состояния опций."},
        {TextId::ArgumentRestoreNeedsFile, L"После /restore укажите файл резервной копии."},
        {TextId::ArgumentLogTwice, L"Ключ /log указан дважды."},
        {TextId::ArgumentLogNeedsFile, L"После /log укажите файл журнала."},
        {TextId::ArgumentUnknown, L"Неизвестный ключ «%1»."},
        {TextId::ArgumentNoMode, L"Укажите /apply или /restore."},
        {TextId::ArgumentLogWithoutRun, L"Ключ /log применяется только с /apply и /restore."},
        {TextId::ArgumentLangTwice, L"Ключ /lang указан дважды."},
        {TextId::ArgumentLangNeedsName, L"После /lang укажите ru или en."},
        {TextId::LogFileForbidden,
         L"Журнал нельзя писать в файл \"%1\": это файл состояния опций или резервной копии."},
    }};
    static_assert(RowsInIdOrder(table), "one row per text, in TextId order");
    return table;
}

}  // namespace quillmere::texts
