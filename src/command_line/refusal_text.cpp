/*
 * Maps each start-gate refusal to the sentence the log writes for it. All cases but the 64-bit one
 * are fixed English; that one comes from the texts table in the given language. Causes that
 * concern a file, a folder or the Windows version put the refusal's detail in quotes.
 */
#include "command_line/refusal_text.h"

#include "platform/quoted_text.h"
#include "run/start_gates.h"
#include "texts/texts.h"

namespace quillmere::command_line {

using platform::InQuotes;
using run::RefusalCause;

std::wstring RefusalText(const run::Refusal& refusal, texts::Language language) {
    // Built before the switch because the four backup-file causes all start with it; the other
    // cases ignore it.
    const std::wstring backupFile = L"The backup file " + InQuotes(refusal.detail);
    switch (refusal.cause) {
    case RefusalCause::ThirtyTwoBitProgramOnSixtyFourBitWindows:
        return std::wstring(texts::Text(language, texts::TextId::SixtyFourBitWindows));
    case RefusalCause::AnotherCopyRunning: return L"Another copy of the program is running.";
    case RefusalCause::CurrentFolderNotWritable: return L"The current folder does not accept files.";
    case RefusalCause::NotAdministrator: return L"The program is not running as administrator.";
    case RefusalCause::WindowsTooOld:
        // The detail holds the version found, quoted and set against run::kLowestWindowsVersion in
        // the same sentence.
        return L"Windows version " + InQuotes(refusal.detail) + L" is below " + run::kLowestWindowsVersion + L".";
    case RefusalCause::BackupFolderNotWritable:
        return L"The backup folder " + InQuotes(refusal.detail) + L" does not accept files: nothing was changed.";
    case RefusalCause::BackupFileUnreadable: return backupFile + L" cannot be read.";
    case RefusalCause::BackupFileTooLarge: return backupFile + L" is larger than any backup of this program.";
    case RefusalCause::BackupFileDamaged: return backupFile + L" is damaged or no registry file.";
    case RefusalCause::BackupFileNotAllowed:
        return backupFile +
               L" is cut short, or asks for more or other data than this program's values; nothing was changed.";
    }
    // Reached only for a cause outside the listed ones, which then gets an empty text.
    return {};
}

}  // namespace quillmere::command_line
