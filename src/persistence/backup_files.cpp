#include "persistence/backup_files.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "platform/app_error.h"
#include "platform/decimal_text.h"
#include "platform/file_path.h"
#include "platform/text_case.h"
#include "texts/texts.h"

namespace quillmere::persistence {
namespace {

constexpr wchar_t kBackupFolderName[] = L"Backups";
constexpr std::wstring_view kBackupExtension = L".reg";
using texts::Language;
using texts::TextId;
// More backups of one second than anyone makes by hand: the folder is not what it seems.
constexpr int kMostCopiesOfASecond = 99;

bool SameText(std::wstring_view left, std::wstring_view right) { return LowerCaseText(left) == LowerCaseText(right); }

// A moment's digits laid out in a shape: 'd' a digit, anything else itself. `at` gives
// where the year, month, day, hour, minute and second begin; the year has four digits,
// the others two.
struct TimeShape {
    std::wstring_view shape;
    std::array<std::size_t, 6> at;
};
constexpr TimeShape kNameShape{L"dddd-dd-dd-dddddd", {0, 5, 8, 11, 13, 15}};
constexpr TimeShape kCommentShape{L"dddd-dd-dd dd:dd:dd", {0, 5, 8, 11, 14, 17}};

std::optional<platform::LocalTime> TimeIn(std::wstring_view text, const TimeShape& shape) {
    if (text.size() != shape.shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= L'0' && text[i] <= L'9';
        if (shape.shape[i] == L'd' ? !digit : text[i] != shape.shape[i]) return std::nullopt;
    }
    const auto number = [&text](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - L'0');
        return value;
    };
    const platform::LocalTime time{number(shape.at[0], 4), number(shape.at[1], 2), number(shape.at[2], 2),
                                   number(shape.at[3], 2), number(shape.at[4], 2), number(shape.at[5], 2)};
    // A time edited by hand into a moment that never comes must not outrank every backup.
    const bool possible = time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 && time.hour <= 23 &&
                          time.minute <= 59 && time.second <= 59;
    return possible ? std::optional(time) : std::nullopt;
}

auto Chronological(const platform::LocalTime& time) {
    return std::tie(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

bool IsLater(const platform::LocalTime& time, const platform::LocalTime& than) {
    return Chronological(time) > Chronological(than);
}

std::wstring Stamp(const platform::LocalTime& time, wchar_t dateSeparator, wchar_t between, std::wstring_view clock) {
    std::wstring text = DecimalText(time.year, 4) + dateSeparator + DecimalText(time.month, 2) + dateSeparator +
                        DecimalText(time.day, 2) + between + DecimalText(time.hour, 2);
    text += clock;
    text += DecimalText(time.minute, 2);
    text += clock;
    return text + DecimalText(time.second, 2);
}

// The time and copy number a backup's name gives, for this computer's backups.
struct NameFacts {
    platform::LocalTime time;
    int copy = 1;
};

// "<computer>-<stamp>.reg" or "<computer>-<stamp>-<copy>.reg", copy 2 or more.
std::optional<NameFacts> FactsOfName(std::wstring_view name, std::wstring_view computerName) {
    const std::wstring prefix = std::wstring(computerName) + L"-";
    if (name.size() <= prefix.size() + kBackupExtension.size() || !SameText(name.substr(0, prefix.size()), prefix) ||
        !SameText(name.substr(name.size() - kBackupExtension.size()), kBackupExtension)) {
        return std::nullopt;
    }
    std::wstring_view rest = name.substr(prefix.size(), name.size() - prefix.size() - kBackupExtension.size());
    const auto time = TimeIn(rest.substr(0, kNameShape.shape.size()), kNameShape);
    if (!time) return std::nullopt;
    rest.remove_prefix(kNameShape.shape.size());
    if (rest.empty()) return NameFacts{*time, 1};
    // "-2" to "-99", as WriteBackupFile numbers them.
    if (rest.size() < 2 || rest.size() > 3 || rest[0] != L'-' || rest[1] < L'1' || rest[1] > L'9') return std::nullopt;
    int copy = 0;
    for (const wchar_t c : rest.substr(1)) {
        if (c < L'0' || c > L'9') return std::nullopt;
        copy = copy * 10 + (c - L'0');
    }
    if (copy < 2) return std::nullopt;
    return NameFacts{*time, copy};
}

// The time comment among the comments before the keys.
std::optional<platform::LocalTime> TimeWrittenIn(const RegFileContent& content) {
    // The time line of a backup written in either language.
    for (const std::wstring& comment : content.comments) {
        for (const Language language : {Language::Russian, Language::English}) {
            const std::wstring_view start = texts::Text(language, TextId::BackupTimeComment);
            if (!comment.starts_with(start)) continue;
            return TimeIn(std::wstring_view(comment).substr(start.size()), kCommentShape);
        }
    }
    return std::nullopt;
}

// Owners of files only an administrator could put in the backup folder.
bool TrustedOwner(platform::FileSystem& files, const std::wstring& path) {
    const auto owner = files.FileOwner(path);
    return owner && (*owner == platform::kAdministratorsSid || *owner == platform::kLocalSystemSid ||
                     *owner == files.CurrentAccount());
}

}  // namespace

std::wstring BackupFolderOf(std::wstring_view programFilePath) {
    return platform::PathBeside(programFilePath, kBackupFolderName);
}

std::wstring BackupFileName(std::wstring_view computerName, const platform::LocalTime& time, int copy) {
    std::wstring name = std::wstring(computerName) + L"-" + Stamp(time, L'-', L'-', L"");
    if (copy > 1) name += L"-" + DecimalText(copy, 1);
    return name + std::wstring(kBackupExtension);
}

std::wstring BackupTimeComment(const platform::LocalTime& time, Language language) {
    return std::wstring(texts::Text(language, TextId::BackupTimeComment)) + Stamp(time, L'-', L' ', L":");
}

std::wstring WriteBackupFile(platform::FileSystem& files, std::wstring_view folder, std::wstring_view computerName,
                             const platform::LocalTime& time, const RegFileContent& content, Language language) {
    RegFileContent dated = content;
    dated.comments.push_back(BackupTimeComment(time, language));
    const std::vector<std::uint8_t> bytes = EncodeRegFile(dated);
    const auto pathOf = [&](int copy) {
        return std::wstring(folder) + L"\\" + BackupFileName(computerName, time, copy);
    };
    std::wstring path = pathOf(1);
    try {
        if (!files.MakePrivateDirectory(folder)) {
            throw AppError(texts::Text(language, TextId::BackupFolderNotMade, {folder}));
        }
        for (int copy = 1; copy <= kMostCopiesOfASecond; ++copy) {
            path = pathOf(copy);
            if (files.WriteNewFile(path, bytes)) return path;
        }
        throw AppError(std::wstring(texts::Text(language, TextId::NoFreeBackupName)));
    } catch (const MessageError& error) {
        throw AppError(texts::Text(language, TextId::BackupNotWritten, {path, error.Message()}));
    }
}

BackupFile ReadBackupFile(platform::FileSystem& files, std::wstring_view path) {
    const auto size = files.FileSize(path);
    if (!size) return {BackupFileProblem::CannotBeRead, {}};
    if (*size > kBackupFileSizeLimit) return {BackupFileProblem::TooLarge, {}};
    const auto bytes = files.ReadFile(path);
    if (!bytes) return {BackupFileProblem::CannotBeRead, {}};
    // It may have grown since its size was asked.
    if (bytes->size() > kBackupFileSizeLimit) return {BackupFileProblem::TooLarge, {}};
    auto content = DecodeRegFile(*bytes);
    if (!content) return {BackupFileProblem::NotARegistryFile, {}};
    return {BackupFileProblem::None, std::move(*content)};
}

std::vector<FoundBackup> BackupsOf(platform::FileSystem& files, std::wstring_view folder,
                                   std::wstring_view computerName, const platform::LocalTime& now) {
    struct Listed {
        FoundBackup backup;
        int copy;
    };
    std::vector<Listed> listed;
    for (const std::wstring& name : files.FindFiles(std::wstring(folder) + L"\\*" + std::wstring(kBackupExtension))) {
        const auto facts = FactsOfName(name, computerName);
        if (!facts || IsLater(facts->time, now)) continue;
        const std::wstring path = std::wstring(folder) + L"\\" + name;
        if (!TrustedOwner(files, path)) continue;
        platform::LocalTime time = facts->time;
        const BackupFile file = ReadBackupFile(files, path);
        if (file.problem == BackupFileProblem::None) {
            if (const auto written = TimeWrittenIn(file.content)) time = *written;
        }
        if (IsLater(time, now)) continue;
        listed.push_back({{path, time}, facts->copy});
    }
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& left, const Listed& right) {
        return std::tuple(Chronological(left.backup.time), left.copy) <
               std::tuple(Chronological(right.backup.time), right.copy);
    });
    std::vector<FoundBackup> backups;
    for (Listed& entry : listed) backups.push_back(std::move(entry.backup));
    return backups;
}

std::optional<FoundBackup> NewestBackup(platform::FileSystem& files, std::wstring_view folder,
                                        std::wstring_view computerName, const platform::LocalTime& now) {
    std::vector<FoundBackup> backups = BackupsOf(files, folder, computerName, now);
    if (backups.empty()) return std::nullopt;
    return std::move(backups.back());
}

std::optional<FoundBackup> OldestBackup(platform::FileSystem& files, std::wstring_view folder,
                                        std::wstring_view computerName, const platform::LocalTime& now) {
    std::vector<FoundBackup> backups = BackupsOf(files, folder, computerName, now);
    if (backups.empty()) return std::nullopt;
    return std::move(backups.front());
}

std::wstring DateAndTimeText(const platform::LocalTime& time) {
    return DecimalText(time.day, 2) + L"." + DecimalText(time.month, 2) + L"." + DecimalText(time.year, 4) + L" " +
           DecimalText(time.hour, 2) + L":" + DecimalText(time.minute, 2) + L":" + DecimalText(time.second, 2);
}

}  // namespace quillmere::persistence
