#include "persistence/registry_backup.h"

#include <algorithm>

#include "persistence/allowed_data.h"
#include "platform/app_error.h"
#include "platform/registry.h"
#include "platform/text_case.h"
#include "texts/texts.h"

namespace quillmere::persistence {
namespace {

using platform::RegistryRoot;
using platform::RegKey;

constexpr std::wstring_view kMachineRoot = L"HKEY_LOCAL_MACHINE\\";
using texts::Language;
using texts::TextId;

// The last line: a file without it was cut short. A backup written in either language is
// read back.
bool IsBackupEnd(std::wstring_view comment) {
    for (const Language language : {Language::Russian, Language::English}) {
        if (comment == texts::Text(language, TextId::BackupEnd)) return true;
    }
    return false;
}
constexpr wchar_t kOpenFailed[] = L"Failed to open key '%s'";
constexpr wchar_t kDeleteValueFailed[] = L"Failed to delete value '%s'";
constexpr wchar_t kDeleteKeyFailed[] = L"Failed to delete key '%s'";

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

// ---- What a restore may touch ----

class RestoreRules {
public:
    RestoreRules() : values_(options::AllChangedValues()) {}

    [[nodiscard]] static const options::ChangedValueData* DataOf(std::wstring_view key, std::wstring_view name) {
        return name.empty() ? nullptr : options::DataOfChangedValue(key, name);
    }
    // A key of a value the program changes, or one on the way to it.
    [[nodiscard]] bool KeyOnTheWay(std::wstring_view key) const {
        return std::any_of(values_.begin(), values_.end(),
                           [&](const options::ValueRef& value) { return IsWithin(Normalised(value.key), key); });
    }
    // Removing the key loses nothing the program did not make and may take back: under it
    // are only such keys and values.
    [[nodiscard]] bool HoldsOnlyOwnData(platform::RegistryStore& registry, const std::wstring& key) const {
        // A key that cannot be read may hold anything.
        const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key);
        if (!open) return false;
        for (const std::wstring& name : open->ValueNames()) {
            const options::ChangedValueData* data = DataOf(key, name);
            if (data == nullptr || data->neverRestored) return false;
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

// Every line is one the program can have written: its keys, its values, their data.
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
            const options::ChangedValueData* data = RestoreRules::DataOf(*key, value.name);
            if (data == nullptr || (value.data && !IsAllowedData(*data, *value.data))) return false;
        }
    }
    return true;
}

// The restore of one checked file, value by value, into its outcome.
class Restore {
public:
    explicit Restore(platform::RegistryStore& registry) : registry_(registry) {}

    void Value(const std::wstring& key, const RegFileValue& value) {
        BackupValue where{key, value.name};
        if (RestoreRules::DataOf(key, value.name)->neverRestored) {
            outcome_.neverRestored.push_back(std::move(where));
            return;
        }
        if (outcome_.failure) {
            outcome_.notTried.push_back(std::move(where));
            return;
        }
        auto open = RegKey::OpenForWriting(registry_, RegistryRoot::LocalMachine, key);
        if (!open) {
            if (StateOf(registry_, key) == KeyState::Missing) {
                outcome_.keyMissing.push_back(std::move(where));
            } else {
                Fail(std::move(where), FormatMessageWith(kOpenFailed, key));
            }
            return;
        }
        try {
            if (value.data) {
                if (open->Query(value.name) == value.data) return;
                open->Write(value.name, *value.data);
            } else {
                // Listed but unreadable is there all the same; gone meanwhile is as wanted.
                const auto there = [&] { return open->ValueExists(value.name) || Listed(open->ValueNames(), value.name); };
                if (!there()) return;
                if (!open->DeleteValue(value.name)) {
                    if (there()) throw AppError(FormatMessageWith(kDeleteValueFailed, value.name));
                    return;
                }
            }
        } catch (const MessageError& error) {
            Fail(std::move(where), error.Message());
            return;
        }
        outcome_.written.push_back(std::move(where));
    }

    void KeyRemoval(const std::wstring& key) {
        if (outcome_.failure) {
            outcome_.notTried.push_back({key, {}});
            return;
        }
        if (!KeyExists(registry_, key)) return;
        // Made by the program, filled by another since (a service installed later): it is
        // theirs now.
        if (!rules_.HoldsOnlyOwnData(registry_, key)) {
            outcome_.keptKeys.push_back(key);
            return;
        }
        if (!registry_.DeleteTree(RegistryRoot::LocalMachine, key)) {
            Fail({key, {}}, FormatMessageWith(kDeleteKeyFailed, key));
            return;
        }
        outcome_.removedKeys.push_back(key);
    }

    [[nodiscard]] RestoreOutcome Outcome() && { return std::move(outcome_); }

private:
    void Fail(BackupValue where, std::wstring message) {
        outcome_.failure = RestoreFailure{std::move(where), std::move(message)};
    }

    platform::RegistryStore& registry_;
    const RestoreRules rules_;
    RestoreOutcome outcome_;
};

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
                             const std::vector<options::ValueRef>& applyChanges, Language language) {
    RegFileContent content;
    content.comments = {std::wstring(texts::Text(language, TextId::BackupComment)),
                        std::wstring(texts::Text(language, TextId::BackupAhciComment))};
    content.closingComments.emplace_back(texts::Text(language, TextId::BackupEnd));
    std::vector<std::wstring> madeKeys;
    for (const RegistrySnapshot::Entry& entry : before.Entries()) {
        // What could not be read cannot be given back; nothing in the file touches it.
        if (entry.unreadable) continue;
        const options::ChangedValueData* data = options::DataOfChangedValue(entry.key, entry.name);
        if (data != nullptr && data->neverRestored) continue;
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

RestoreOutcome RestoreBackup(const RegFileContent& content, platform::RegistryStore& registry) {
    const bool whole = !content.closingComments.empty() && IsBackupEnd(content.closingComments.back());
    if (!whole || !Allowed(content)) return RestoreOutcome::Refused();
    Restore restore(registry);
    for (const RegFileKey& section : content.keys) {
        const std::wstring key = *MachinePath(section.path);
        if (section.removed) {
            restore.KeyRemoval(key);
            continue;
        }
        for (const RegFileValue& value : section.values) restore.Value(key, value);
    }
    return std::move(restore).Outcome();
}

}  // namespace quillmere::persistence
