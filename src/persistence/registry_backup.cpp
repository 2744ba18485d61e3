#include "persistence/registry_backup.h"

#include <algorithm>

#include "platform/app_error.h"
#include "platform/decimal_text.h"
#include "platform/file_path.h"
#include "platform/registry.h"
#include "platform/text_case.h"

namespace quillmere::persistence {
namespace {

using platform::RegistryRoot;
using platform::RegKey;

constexpr std::wstring_view kMachineRoot = L"HKEY_LOCAL_MACHINE\\";
constexpr wchar_t kBackupFolderName[] = L"Backups";
constexpr wchar_t kBackupExtension[] = L".reg";
constexpr wchar_t kBackupComment[] =
    L" Резервная копия параметров реестра, которые изменила программа Quillmere, в том виде, в каком они были до "
    L"изменений. Чтобы вернуть их, дважды щёлкните этот файл или выберите в системном меню окна программы "
    L"«Восстановить параметры из резервной копии…».";
// The last line: a file without it was cut short.
constexpr wchar_t kBackupEnd[] = L" Конец резервной копии.";
constexpr wchar_t kBackupNotWritten[] = L"Не удалось сохранить резервную копию параметров в файл \"";

std::wstring Normalised(std::wstring_view key) {
    if (!key.empty() && key.front() == L'\\') key.remove_prefix(1);
    return std::wstring(key);
}

bool SameText(std::wstring_view left, std::wstring_view right) { return LowerCaseText(left) == LowerCaseText(right); }

// `inner` is `outer` or lies under it.
bool IsWithin(std::wstring_view inner, std::wstring_view outer) {
    const std::wstring innerFolded = LowerCaseText(inner);
    const std::wstring outerFolded = LowerCaseText(outer);
    return innerFolded == outerFolded ||
           (innerFolded.size() > outerFolded.size() && innerFolded.starts_with(outerFolded) &&
            innerFolded[outerFolded.size()] == L'\\');
}

bool KeyExists(platform::RegistryStore& registry, std::wstring_view key) {
    return RegKey::Open(registry, RegistryRoot::LocalMachine, key).has_value();
}

std::wstring ParentOf(const std::wstring& key) {
    const auto separator = key.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring() : key.substr(0, separator);
}

bool Listed(const std::vector<std::wstring>& names, std::wstring_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::wstring& listed) { return SameText(listed, name); });
}

// A key that cannot be opened may still be there, denied to the program: its parent lists it.
enum class KeyState { Present, Missing, Unreadable };

KeyState StateOf(platform::RegistryStore& registry, const std::wstring& key) {
    if (KeyExists(registry, key)) return KeyState::Present;
    const std::wstring parent = ParentOf(key);
    if (parent.empty()) return KeyState::Unreadable;  // the root's own keys are always there
    const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, parent);
    if (open) return Listed(open->SubkeyNames(), key.substr(parent.size() + 1)) ? KeyState::Unreadable : KeyState::Missing;
    return StateOf(registry, parent) == KeyState::Missing ? KeyState::Missing : KeyState::Unreadable;
}

// The highest missing key on the way to `key`; nullopt when one on the way is there but
// cannot be read, so that nothing is known of it.
std::optional<std::wstring> FirstMissingKey(platform::RegistryStore& registry, const std::wstring& key) {
    std::wstring missing;
    for (std::wstring path = key; !path.empty(); path = ParentOf(path)) {
        const KeyState state = StateOf(registry, path);
        if (state == KeyState::Unreadable) return std::nullopt;
        if (state == KeyState::Present) break;
        missing = path;
    }
    return missing;
}


std::optional<platform::RegistryValue> CurrentData(platform::RegistryStore& registry, std::wstring_view key,
                                                   std::wstring_view name) {
    const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key);
    return open ? open->Query(name) : std::nullopt;
}

bool Contains(const std::vector<options::ValueRef>& values, std::wstring_view key, std::wstring_view name) {
    return std::any_of(values.begin(), values.end(), [&](const options::ValueRef& value) {
        return SameText(Normalised(value.key), key) && SameText(value.name, name);
    });
}

RegFileKey& SectionFor(RegFileContent& content, const std::wstring& key, bool removed) {
    const std::wstring path = std::wstring(kMachineRoot) + key;
    for (RegFileKey& section : content.keys) {
        if (section.removed == removed && SameText(section.path, path)) return section;
    }
    content.keys.push_back({path, removed, {}});
    return content.keys.back();
}

// "yyyy-MM-dd-HHmmss" back into a time; nullopt for anything else.
std::optional<platform::LocalTime> TimeFromName(std::wstring_view stamp) {
    constexpr std::wstring_view kShape = L"dddd-dd-dd-dddddd";
    if (stamp.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = stamp[i] >= L'0' && stamp[i] <= L'9';
        if (kShape[i] == L'd' ? !digit : stamp[i] != kShape[i]) return std::nullopt;
    }
    const auto number = [&stamp](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (stamp[i] - L'0');
        return value;
    };
    const platform::LocalTime time{number(0, 4),  number(5, 2),  number(8, 2),
                                   number(11, 2), number(13, 2), number(15, 2)};
    // A name edited by hand into a moment that never comes must not outrank every backup.
    const bool possible = time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 && time.hour <= 23 &&
                          time.minute <= 59 && time.second <= 59;
    return possible ? std::optional(time) : std::nullopt;
}

// ---- What a restore may touch ----

class RestoreRules {
public:
    RestoreRules() : values_(options::AllChangedValues()) {}

    [[nodiscard]] bool ValueAllowed(std::wstring_view key, std::wstring_view name) const {
        return !name.empty() && Contains(values_, key, name);
    }
    // A key of a value the program changes, or one on the way to it.
    [[nodiscard]] bool KeyOnTheWay(std::wstring_view key) const {
        return std::any_of(values_.begin(), values_.end(),
                           [&](const options::ValueRef& value) { return IsWithin(Normalised(value.key), key); });
    }
    // Removing the key loses nothing the program did not make: under it are only such keys
    // and values.
    [[nodiscard]] bool HoldsOnlyOwnData(platform::RegistryStore& registry, const std::wstring& key) const {
        // A key that cannot be read may hold anything.
        const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key);
        if (!open) return false;
        for (const std::wstring& name : open->ValueNames()) {
            if (!ValueAllowed(key, name)) return false;
        }
        for (const std::wstring& subkey : open->SubkeyNames()) {
            const std::wstring path = key + L"\\" + subkey;
            if (!KeyOnTheWay(path) || !HoldsOnlyOwnData(registry, path)) return false;
        }
        return true;
    }

private:
    std::vector<options::ValueRef> values_;
};

std::optional<std::wstring> MachinePath(const std::wstring& path) {
    if (path.size() <= kMachineRoot.size() || !SameText(path.substr(0, kMachineRoot.size()), kMachineRoot)) {
        return std::nullopt;
    }
    return path.substr(kMachineRoot.size());
}

bool Allowed(const RegFileContent& content) {
    const RestoreRules rules;
    for (const RegFileKey& section : content.keys) {
        const auto key = MachinePath(section.path);
        if (!key) return false;
        if (section.removed) {
            if (!rules.KeyOnTheWay(*key)) return false;
            continue;
        }
        for (const RegFileValue& value : section.values) {
            if (!rules.ValueAllowed(*key, value.name)) return false;
        }
    }
    return true;
}

}  // namespace

RegistrySnapshot RegistrySnapshot::Take(platform::RegistryStore& registry,
                                        const std::vector<options::ValueRef>& values) {
    RegistrySnapshot snapshot;
    for (const options::ValueRef& value : values) {
        const std::wstring key = Normalised(value.key);
        const bool known = std::any_of(snapshot.entries_.begin(), snapshot.entries_.end(), [&](const Entry& entry) {
            return SameText(entry.key, key) && SameText(entry.name, value.name);
        });
        if (known) continue;
        Entry entry{key, std::wstring(value.name), std::nullopt, {}, false};
        // The key opened once: start-up waits for this.
        if (const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key)) {
            entry.data = open->Query(value.name);
            // Listed but not read: there, and unknown.
            entry.unreadable = !entry.data && Listed(open->ValueNames(), value.name);
        } else if (const auto missing = FirstMissingKey(registry, key)) {
            entry.firstMissingKey = *missing;
        } else {
            entry.unreadable = true;
        }
        snapshot.entries_.push_back(std::move(entry));
    }
    return snapshot;
}

RegFileContent BackupContent(const RegistrySnapshot& before, platform::RegistryStore& now,
                             const std::vector<options::ValueRef>& applyChanges) {
    RegFileContent content;
    content.comments.push_back(kBackupComment);
    content.closingComments.push_back(kBackupEnd);
    std::vector<std::wstring> madeKeys;
    for (const RegistrySnapshot::Entry& entry : before.Entries()) {
        // What could not be read cannot be given back; nothing in the file touches it.
        if (entry.unreadable) continue;
        const bool changing = Contains(applyChanges, entry.key, entry.name);
        if (!entry.firstMissingKey.empty()) {
            if (changing || KeyExists(now, entry.key)) madeKeys.push_back(entry.firstMissingKey);
            continue;
        }
        if (!changing && CurrentData(now, entry.key, entry.name) == entry.data) continue;
        SectionFor(content, entry.key, false).values.push_back({entry.name, entry.data});
    }
    // A key made since is removed with what is under it, once.
    for (const std::wstring& key : madeKeys) {
        const bool coveredByAnother = std::any_of(madeKeys.begin(), madeKeys.end(), [&key](const std::wstring& other) {
            return !SameText(other, key) && IsWithin(key, other);
        });
        if (!coveredByAnother) static_cast<void>(SectionFor(content, key, true));
    }
    return content;
}

std::wstring BackupFolderOf(std::wstring_view programFilePath) {
    return platform::PathBeside(programFilePath, kBackupFolderName);
}

std::wstring BackupFileName(std::wstring_view computerName, const platform::LocalTime& time) {
    return std::wstring(computerName) + L"-" + DecimalText(time.year, 4) + L"-" + DecimalText(time.month, 2) + L"-" +
           DecimalText(time.day, 2) + L"-" + DecimalText(time.hour, 2) + DecimalText(time.minute, 2) +
           DecimalText(time.second, 2) +
           kBackupExtension;
}

std::wstring WriteBackupFile(platform::FileSystem& files, std::wstring_view folder, std::wstring_view computerName,
                             const platform::LocalTime& time, const RegFileContent& content) {
    const std::wstring path = std::wstring(folder) + L"\\" + BackupFileName(computerName, time);
    try {
        if (!files.MakeDirectory(folder)) {
            throw AppError(L"не удалось создать папку \"" + std::wstring(folder) + L"\"");
        }
        files.WriteFile(path, EncodeRegFile(content));
    } catch (const MessageError& error) {
        throw AppError(kBackupNotWritten + path + L"\": " + error.Message());
    }
    return path;
}

std::optional<FoundBackup> NewestBackup(platform::FileSystem& files, std::wstring_view folder,
                                        std::wstring_view computerName) {
    const std::wstring prefix = std::wstring(computerName) + L"-";
    std::optional<FoundBackup> newest;
    std::wstring newestStamp;
    for (const std::wstring& name : files.FindFiles(std::wstring(folder) + L"\\*" + kBackupExtension)) {
        const std::size_t extension = std::wstring_view(kBackupExtension).size();
        if (name.size() <= prefix.size() + extension || !SameText(name.substr(0, prefix.size()), prefix)) continue;
        if (!SameText(name.substr(name.size() - extension), kBackupExtension)) continue;
        const std::wstring stamp = name.substr(prefix.size(), name.size() - prefix.size() - extension);
        const auto time = TimeFromName(stamp);
        if (!time || (newest && stamp <= newestStamp)) continue;
        newest = FoundBackup{std::wstring(folder) + L"\\" + name, *time};
        newestStamp = stamp;
    }
    return newest;
}

std::wstring DateAndTimeText(const platform::LocalTime& time) {
    return DecimalText(time.day, 2) + L"." + DecimalText(time.month, 2) + L"." + DecimalText(time.year, 4) + L" " +
           DecimalText(time.hour, 2) + L":" + DecimalText(time.minute, 2) + L":" + DecimalText(time.second, 2);
}

RestoreOutcome RestoreBackup(const RegFileContent& content, platform::RegistryStore& registry) {
    const bool whole = !content.closingComments.empty() && content.closingComments.back() == kBackupEnd;
    if (!whole || !Allowed(content)) return {true, {}};
    const RestoreRules rules;
    RestoreOutcome outcome;
    for (const RegFileKey& section : content.keys) {
        const std::wstring key = *MachinePath(section.path);
        if (section.removed) {
            if (!KeyExists(registry, key)) continue;
            // Made by the program, filled by another since (a service installed later): it
            // is theirs now.
            if (!rules.HoldsOnlyOwnData(registry, key)) {
                outcome.keptKeys.push_back(key);
                continue;
            }
            if (!registry.DeleteTree(RegistryRoot::LocalMachine, key)) {
                throw AppError(L"Failed to delete key '" + key + L"'");
            }
            continue;
        }
        for (const RegFileValue& value : section.values) {
            if (value.data) {
                RegKey::CreateOrRaise(registry, RegistryRoot::LocalMachine, key).Write(value.name, *value.data);
                continue;
            }
            auto open = RegKey::OpenForWriting(registry, RegistryRoot::LocalMachine, key);
            if (open && !open->DeleteValue(value.name) && open->ValueExists(value.name)) {
                throw AppError(L"Failed to delete value '" + value.name + L"'");
            }
        }
    }
    return outcome;
}

}  // namespace quillmere::persistence
