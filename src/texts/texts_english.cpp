// The program's texts in English.

#include "texts/text_table.h"

namespace quillmere::texts {

const TextTable& EnglishTexts() {
    static constexpr TextTable table = {{
        // The option boxes, in OptionId order
        {TextId::CaptionDisableSuperfetch, L"Disable Superfetch"},
        {TextId::CaptionDisablePrefetcher, L"Disable Prefetcher"},
        {TextId::CaptionEnableTrim, L"Enable Trim"},
        {TextId::CaptionKeepKernelInMemory, L"Keep the system kernel in memory"},
        {TextId::CaptionDisableSystemRestore, L"Disable System Protection "},
        {TextId::CaptionDisableSearchIndexing, L"Disable Windows Search indexing"},
        {TextId::CaptionEnlargeFileCache, L"Enlarge the file system cache"},
        {TextId::CaptionDisableLayoutIni, L"Disable creation of Layout.ini "},
        {TextId::CaptionDisableBootDefrag, L"Disable boot-time defragmentation of system files"},
        {TextId::CaptionDisableHibernation, L"Disable hibernation"},
        {TextId::CaptionDisableShortNames, L"Disable MS-DOS (8.3) file names"},
        {TextId::CaptionDisableDefragService, L"Disable the defragmentation service"},
        {TextId::CaptionRaiseNtfsMemoryLimit, L"Raise the NTFS memory usage limit"},
        {TextId::CaptionKeepPageFileAtShutdown, L"Do not clear the page file at shutdown"},
        // The boxes' hints: three status lines each, in OptionId order
        {TextId::HintSuperfetch1, L"Maintains and improves system performance."},
        {TextId::HintSuperfetch2, L"An SSD has no need for this service."},
        {TextId::HintSuperfetch3, L"Registry value: EnableSuperfetch"},
        {TextId::HintPrefetcher1, L"A system component that shortens program start-up."},
        {TextId::HintPrefetcher2, L"Of no use to a system installed on an SSD."},
        {TextId::HintPrefetcher3, L"Registry value: EnablePrefetcher"},
        {TextId::HintTrim1, L"A very important command. It must be on."},
        {TextId::HintTrim3, L"Command: fsutil behavior set disabledeletenotify"},
        {TextId::HintKernel1, L"The system kernel is not paged out to disk."},
        {TextId::HintKernel2, L"Needs more than 2 GB of RAM."},
        {TextId::HintKernel3, L"Registry value: DisablePagingExecutive"},
        {TextId::HintSystemRestore1, L"Turns off System Protection and System Restore."},
        {TextId::HintSystemRestore2, L"Worth turning off on a small SSD."},
        {TextId::HintSystemRestore3, L"Registry value: DisableSR"},
        {TextId::HintSearchIndexing1, L"Turns off the Windows Search indexing service."},
        {TextId::HintSearchIndexing2, L"Can be turned off if you use another search program."},
        {TextId::HintSearchIndexing3, L"Registry value: Start"},
        {TextId::HintFileCache1, L"Keeps file system access to a minimum."},
        {TextId::HintFileCache2, L"Needs more than 2 GB of RAM."},
        {TextId::HintFileCache3, L"Registry value: LargeSystemCache"},
        {TextId::HintLayoutIni1, L"Holds data used by the Windows defragmenter."},
        {TextId::HintLayoutIni2, L"Can be turned off for a system on an SSD."},
        {TextId::HintLayoutIni3, L"Registry value: EnableAutoLayout"},
        {TextId::HintBootDefrag1, L"Defragmenting system files speeds up Windows start-up."},
        {TextId::HintBootDefrag2, L"On an SSD, turning it off is strongly advised."},
        {TextId::HintBootDefrag3, L"Registry value: Enable"},
        {TextId::HintHibernation1, L"Turns off hibernation and deletes hiberfil.sys."},
        {TextId::HintHibernation2, L"Frees space on the system drive."},
        {TextId::HintHibernation3, L"Command: powercfg /h"},
        {TextId::HintShortNames1, L"Stops the creation of \"8.3\" file names."},
        {TextId::HintShortNames2, L"Speeds up file operations in Windows."},
        {TextId::HintShortNames3, L"Registry value: NtfsDisable8dot3NameCreation"},
        {TextId::HintDefragService1, L"Turns off the disk defragmentation service."},
        {TextId::HintDefragService2, L"The Windows defragmenter will no longer run."},
        {TextId::HintDefragService3, L"Registry value: Start"},
        {TextId::HintNtfsMemory1, L"Improves file system performance."},
        {TextId::HintNtfsMemory2, L"Advised when there is plenty of RAM."},
        {TextId::HintNtfsMemory3, L"Registry value: NtfsMemoryUsage"},
        {TextId::HintPageFileClearing1, L"Stops clearing the page file when Windows restarts."},
        {TextId::HintPageFileClearing2, L"Advised when the page file is on an SSD."},
        {TextId::HintPageFileClearing3, L"Registry value: ClearPageFileAtShutdown"},
        {TextId::HintTrimOn, L"Trim is currently ON in the system."},
        {TextId::HintTrimOff, L"Trim is currently OFF. Turning it on is advised."},
        {TextId::HintValueMissing, L"The value is missing from the registry"},
        // The links, headings, lines and buttons of the main window
        {TextId::CaptionRemovePageFile, L"Turn off and delete the page file"},
        {TextId::CaptionEnableAhciMode, L"Enable AHCI mode in Windows"},
        {TextId::CaptionScheduledDefragmentation, L"Turn off scheduled disk defragmentation"},
        {TextId::CaptionContentIndexing, L"Turn off indexing of file contents on the drive"},
        {TextId::ManualStepsHeading, L"Manual steps:"},
        {TextId::SpecialActionsHeading, L"Special actions:"},
        {TextId::DescriptionLine, L"Quick tuning of Windows for an SSD."},
        {TextId::ShortcutLegend, L"Ctrl+A - select all. Ctrl+Z - clear all. F1 - help."},
        {TextId::SaveLink, L"Save option state."},
        {TextId::LoadLink, L"Load option state. "},
        {TextId::ApplyButton, L"Apply changes"},
        {TextId::ExitButton, L"Exit"},
        // The links' hints
        {TextId::HintDefragmenterLink1, L"An SSD needs no defragmentation."},
        {TextId::HintDefragmenterLink2, L"Turn off automatic disk defragmentation."},
        {TextId::HintDrivePropertiesLink1, L"On an SSD, turning indexing off is advised."},
        {TextId::HintDrivePropertiesLink2, L"Apply the change to the drive and all its folders and files."},
        {TextId::HintPageFileLink1, L"Turns off the page file and deletes it after a restart."},
        {TextId::HintPageFileLink2, L"Needs plenty of RAM."},
        {TextId::HintAhciLink1, L"Enables AHCI mode in the Windows registry."},
        {TextId::HintAhciLink2, L"See the help file for the next steps."},
        {TextId::HintAuthorLink, L"Opens the author's web site."},
        {TextId::HintSaveLink, L"Saves the current option state."},
        {TextId::HintLoadLink, L"Loads the saved option state."},
        // Status line 1: what the system disk is, after the version
        {TextId::DiskKindUnknown, L"system disk type unknown"},
        {TextId::DiskHdd, L"system disk: HDD (the settings are for SSDs)"},
        {TextId::DiskSsdWithTrim, L"system disk: SSD, TRIM supported"},
        {TextId::DiskSsd, L"system disk: SSD"},
        // Today's advice. %1: the Windows release, %2: the disk kind
        {TextId::AudienceWithDisk, L"%1 on %2"},
        {TextId::AdviceRecommended, L"Advised for %1: %2"},
        {TextId::AdviceNotRecommended, L"Not advised for %1: %2"},
        {TextId::HarmQuestionHeading, L"Not advised for %1:"},
        {TextId::HarmQuestionUntick, L"clearing \"%1\""},
        {TextId::ApplyAnywayQuestion, L"Apply anyway?"},
        // The reasons after the advice's verdict: short, one line
        {TextId::ReasonSuperfetchOffBySsdWindows7, L"Windows 7 turns it off for fast SSDs itself"},
        {TextId::ReasonSuperfetchServesPrefetch, L"the prefetch API needs it"},
        {TextId::ReasonSuperfetchSpeedsHdd, L"it speeds up program start"},
        {TextId::ReasonPrefetcherOffBySsdWindows7, L"Windows 7 turns it off for fast SSDs itself"},
        {TextId::ReasonPrefetcherSpeedsSsd, L"it speeds up start even on an SSD"},
        {TextId::ReasonSpeedsBootAndStart, L"it speeds up boot and app start"},
        {TextId::ReasonTrimKeepsSsdFast, L"the SSD keeps its speed"},
        {TextId::ReasonTrimNotForHdd, L"a hard disk takes no Trim"},
        {TextId::ReasonKernelIsForTracing, L"a tracing aid, no SSD matter"},
        {TextId::ReasonNoRestorePoints, L"no restore points"},
        {TextId::ReasonIndexNotAnSsdMatter, L"no SSD matter: search is slower without it"},
        {TextId::ReasonFileCacheForServers, L"a server setting, no SSD matter"},
        {TextId::ReasonFileCacheTakesMemory, L"memory goes to the cache"},
        {TextId::ReasonLayoutUnneededOnSsd, L"an SSD needs no file layout"},
        {TextId::ReasonBootDefragSpeedsHdd, L"it speeds up Windows start-up"},
        {TextId::ReasonHibernationFileSpace, L"frees disk space"},
        {TextId::ReasonHibernationBacksFastStartup, L"frees space but turns off fast startup"},
        {TextId::ReasonHibernationSavesLowBattery, L"needed when the battery runs low"},
        {TextId::ReasonShortNamesForOldPrograms, L"no SSD matter; old installers need them"},
        {TextId::ReasonDefragServiceSkipsSsdWindows7, L"Windows 7 skips SSDs in scheduled defrag"},
        {TextId::ReasonDefragServiceRetrimsSsd, L"stops the monthly Trim"},
        {TextId::ReasonDefragServiceServesHdd, L"no more defragmentation"},
        {TextId::ReasonNtfsMemoryEitherWay, L"may speed up or slow down the system"},
        {TextId::ReasonPageFileClearingIsSecurity, L"Windows' default; clearing protects data"},
        {TextId::ReasonPageFileBacksMemory, L"no crash dumps, low memory"},
        {TextId::ReasonAhciFasterThanIde, L"AHCI mode is faster than IDE"},
        // The small dialogs
        {TextId::ChangesApplied, L"Changes applied successfully."},
        {TextId::StateSaved, L"Option state saved successfully."},
        {TextId::StateLoaded, L"Option state loaded successfully."},
        {TextId::ChangesNotApplied, L"Click \"Apply changes\" first."},
        {TextId::DamagedStateFile, L"The saved state file is damaged."},
        {TextId::RestartQuestion, L"Restart Windows now?"},
        {TextId::NoticeOk, L"OK"},
        {TextId::DamagedStateFileOk, L"OK"},
        {TextId::Yes, L"Yes"},
        {TextId::No, L"No"},
        // The system menu
        {TextId::MenuRecommended, L"Recommended for this computer\tCtrl+R"},
        {TextId::MenuRestoreLast, L"Restore the settings as they were before the last apply…"},
        {TextId::MenuRestoreOriginal, L"Restore the original settings (before the first apply)…"},
        {TextId::LanguageName, L"English"},
        // Restoring from a backup. %1: the backup's date and time or a failure, %2: its path
        {TextId::ConfirmRestore, L"Restore the settings from the backup of %1?\n\n%2"},
        {TextId::BackupRefused,
         L"The backup file is damaged or was not made by this program. Nothing was changed.\n\n%1"},
        {TextId::Restored, L"The settings were restored from the backup.\n"},
        {TextId::NothingToRestore, L"The settings already match the backup."},
        {TextId::PartlyRestored, L"The settings were only partly restored: %1."},
        {TextId::RestoredBeforeFailure, L"\nRestored before the error: %1."},
        {TextId::NotRestored, L"\nNot restored: %1."},
        {TextId::KeptKeys, L"Registry keys the program created and other programs have since filled were kept:"},
        {TextId::NeverRestored,
         L"The AHCI driver's values are never restored: without the AHCI driver Windows in AHCI mode does "
         L"not boot. Kept:"},
        {TextId::KeyMissing,
         L"The keys of these values no longer exist and the program does not create them. Skipped:"},
        // Failures. %1: what failed
        {TextId::ClosingMessage, L"%1. The program will now close."},
        {TextId::CannotStart, L"The program cannot start and will now close."},
        {TextId::SixtyFourBitWindows,
         L"This version of Quillmere runs on 32-bit Windows only. On 64-bit Windows, run quillmere64.exe."},
        {TextId::HelpFileMissing, L"The help file Quillmere.en.chm was not found beside the program."},
        {TextId::WindowColourOff,
         L"While a high-contrast theme is on in Windows, the program's windows are drawn in its colours; the "
         L"window colour cannot be chosen."},
        {TextId::ApplyUndone, L".\nThe registry changes made before the error were undone."},
        {TextId::ApplyNotUndone, L".\nCould not put back the previous values: "},
        {TextId::ApplyCommandsRun, L"\nCommands already run cannot be undone: "},
        {TextId::ChangesNotMade, L"%1. No changes were applied."},
        {TextId::BackupNotWritten, L"Could not save the backup of the settings to the file \"%1\": %2"},
        {TextId::BackupFolderNotMade, L"could not create the folder \"%1\""},
        {TextId::NoFreeBackupName, L"every name for this second is taken"},
        // The backup file's comment lines. The time line and the last line are read back in either language
        {TextId::BackupComment,
         L" Backup of the registry values Quillmere changed, as they were before the changes. To put them "
         L"back, double-click this file or choose a restore command in the program window's system menu."},
        {TextId::BackupAhciComment,
         L" This backup does not undo the preparation for AHCI mode (the msahci and storahci drivers): "
         L"starting the AHCI driver at boot is harmless while the controller is in IDE mode, and without "
         L"it Windows in AHCI mode does not boot (blue screen INACCESSIBLE_BOOT_DEVICE, \"inaccessible "
         L"boot device\")."},
        {TextId::BackupTimeComment, L" Time: "},
        {TextId::BackupEnd, L" End of backup."},
        // The command line. %1: an argument or a file
        {TextId::UsageIntro,
         L"Quillmere without its window: tunes Windows for an SSD from a saved option state.\r\n"
         L"\r\n"
         L"  %1 /apply <state file> [/log <log file>]\r\n"
         L"      Applies the ticks of an option state file (the window's \"Save option\r\n"
         L"      state.\" link writes it), keeping the previous values in the Backups\r\n"
         L"      folder beside the program. Does not restart Windows.\r\n"
         L"  %1 /apply recommended [/log <log file>]\r\n"
         L"      Applies the ticks advised today for this Windows version and this\r\n"
         L"      system disk (no state file needed).\r\n"
         L"  %1 /restore <backup file> [/log <log file>]\r\n"
         L"      Puts back the registry values of a backup (a file of the Backups folder).\r\n"
         L"  %1 /?\r\n"
         L"      Shows this help.\r\n"
         L"\r\n"
         L"Without /log the log is appended to quillmere.log in the program's folder.\r\n"
         L"Switches may start with / or -, in any case.\r\n"
         L"/lang en or /lang ru chooses the language of the messages.\r\n"
         L"\r\n"
         L"Exit codes:\r\n"},
        {TextId::UsageExample,
         L"\r\nExample:\r\n  %1 /apply \\\\server\\share\\ssd.txt /log C:\\Windows\\Temp\\quillmere.log\r\n"},
        {TextId::UsageHint, L"Help: %1 /?"},
        {TextId::ExitDone, L"changes applied, no restart needed"},
        {TextId::ExitDoneRestartNeeded, L"changes applied, a restart is needed"},
        {TextId::ExitFailure, L"failed; the error is in the log"},
        {TextId::ExitBadArguments, L"bad arguments, or a file missing or damaged; nothing changed"},
        {TextId::ExitAnotherCopyRunning, L"the program is already running; nothing changed"},
        {TextId::ExitUnsupportedWindows,
         L"Windows older than 6.1, or the 32-bit program on 64-bit Windows; nothing changed"},
        {TextId::ExitNotAdministrator, L"the program runs without administrator rights; nothing changed"},
        {TextId::ArgumentUnexpected, L"Unexpected argument \"%1\"."},
        {TextId::ArgumentOneMode, L"Give only one of /apply, /restore, /?."},
        {TextId::ArgumentApplyNeedsFile, L"Give an option state file after /apply."},
        {TextId::ArgumentRestoreNeedsFile, L"Give a backup file after /restore."},
        {TextId::ArgumentLogTwice, L"The /log switch is given twice."},
        {TextId::ArgumentLogNeedsFile, L"Give a log file after /log."},
        {TextId::ArgumentUnknown, L"Unknown switch \"%1\"."},
        {TextId::ArgumentNoMode, L"Give /apply or /restore."},
        {TextId::ArgumentLogWithoutRun, L"The /log switch goes with /apply and /restore only."},
        {TextId::ArgumentLangTwice, L"The /lang switch is given twice."},
        {TextId::ArgumentLangNeedsName, L"Give ru or en after /lang."},
        {TextId::LogFileForbidden, L"The log cannot go to \"%1\": it is the option state file or a backup."},
    }};
    static_assert(RowsInIdOrder(table), "one row per text, in TextId order");
    return table;
}

}  // namespace quillmere::texts
