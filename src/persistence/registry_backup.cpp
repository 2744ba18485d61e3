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
bool SameText(std::wstring_view left, std::wstring_view right) { return LowerCaseText(left) == LowerCaseText(right); }

bool KeyExists(platform::RegistryStore& registry, const platform::KeyPath& key) {
    return RegKey::Open(registry, RegistryRoot::LocalMachine, key).has_value();
}

std::optional<platform::RegistryValue> CurrentData(platform::RegistryStore& registry, const platform::KeyPath& key,
                                                   std::wstring_view name) {
    const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key);
    return open ? open->Query(name) : std::nullopt;
}

bool Contains(const std::vector<options::ValueRef>& values, const platform::KeyPath& key, std::wstring_view name) {
    return std::any_of(values.begin(), values.end(), [&](const options::ValueRef& value) {
        return platform::KeyPath(value.key) == key && SameText(value.name, name);
    });
}

RegFileKey& SectionFor(RegFileContent& content, const platform::KeyPath& key, bool removed) {
    const std::wstring path = std::wstring(kMachineRoot) + key.Text();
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

    [[nodiscard]] static const options::ChangedValueData* DataOf(const platform::KeyPath& key, std::wstring_view name) {
        return name.empty() ? nullptr : options::DataOfChangedValue(key, name);
    }
    // A key of a value the program changes, or one on the way to it.
    [[nodiscard]] bool KeyOnTheWay(const platform::KeyPath& key) const {
        return std::any_of(values_.begin(), values_.end(),
                           [&](const options::ValueRef& value) { return platform::KeyPath(value.key).Within(key); });
    }
    // Removing the key loses nothing the program did not make and may take back: under it
    // are only such keys and values.
    [[nodiscard]] bool HoldsOnlyOwnData(platform::RegistryStore& registry, const platform::KeyPath& key) const {
        // A key that cannot be read may hold anything.
        const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key);
        if (!open) return false;
        for (const std::wstring& name : open->ValueNames()) {
            const options::ChangedValueData* data = DataOf(key, name);
            if (data == nullptr || data->neverRestored) return false;
        }
        for (const std::wstring& subkey : open->SubkeyNames()) {
            const platform::KeyPath path = key.Text() + L"\\" + subkey;
            if (!KeyOnTheWay(path) || !HoldsOnlyOwnData(registry, path)) return false;
        }
        return true;
    }

private:
    std::vector<options::ValueRef> values_;
};

std::optional<platform::KeyPath> MachinePath(const std::wstring& path) {
    if (path.size() <= kMachineRoot.size() || !SameText(path.substr(0, kMachineRoot.size()), kMachineRoot)) {
        return std::nullopt;
    }
    return platform::KeyPath(path.substr(kMachineRoot.size()));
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

// The steps of one checked file, value by value, each decided against the registry now.
class RestorePlanner {
public:
    explicit RestorePlanner(platform::RegistryStore& registry) : registry_(registry) {}

    void Value(const platform::KeyPath& key, const RegFileValue& value) {
        if (RestoreRules::DataOf(key, value.name)->neverRestored) {
            plan_.Note(options::LeftAlone::NeverRestored, key, value.name);
            return;
        }
        const platform::KeyState state = platform::StateOf(registry_, RegistryRoot::LocalMachine, key);
        if (state == platform::KeyState::Missing) {
            plan_.Note(options::LeftAlone::KeyMissing, key, value.name);
            return;
        }
        // A key that cannot be read is tried all the same: its failure ends the restore there.
        if (state == platform::KeyState::Present) {
            const auto open = RegKey::Open(registry_, RegistryRoot::LocalMachine, key);
            const bool same = value.data ? open->Query(value.name) == value.data : !open->ValueListed(value.name);
            if (same) return;
        }
        plan_.WriteBack(key, value.name, value.data, registry_);
    }

    void KeyRemoval(const platform::KeyPath& key) {
        if (!KeyExists(registry_, key)) return;
        // Made by the program, filled by another since (a service installed later): it is
        // theirs now.
        if (!rules_.HoldsOnlyOwnData(registry_, key)) {
            plan_.Note(options::LeftAlone::KeyHoldsOthersData, key);
            return;
        }
        plan_.RemoveKey(key);
    }

    [[nodiscard]] options::ChangePlan Plan() && { return std::move(plan_); }

private:
    platform::RegistryStore& registry_;
    const RestoreRules rules_;
    options::ChangePlan plan_;
};

}  // namespace

RegistrySnapshot RegistrySnapshot::Take(platform::RegistryStore& registry,
                                        const std::vector<options::ValueRef>& values) {
    RegistrySnapshot snapshot;
    for (const options::ValueRef& value : values) {
        const platform::KeyPath key(value.key);
        const bool known = std::any_of(snapshot.entries_.begin(), snapshot.entries_.end(), [&](const Entry& entry) {
            return entry.key == key && SameText(entry.name, value.name);
        });
        if (known) continue;
        Entry entry{key, std::wstring(value.name), std::nullopt, {}, false};
        // The key opened once: start-up waits for this.
        if (const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key)) {
            entry.data = open->Query(value.name);
            // Listed but not read: there, and unknown.
            entry.unreadable = !entry.data && open->ValueListed(value.name);
        } else if (const auto missing = platform::FirstMissingKey(registry, RegistryRoot::LocalMachine, key)) {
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
    std::vector<platform::KeyPath> madeKeys;
    for (const RegistrySnapshot::Entry& entry : before.Entries()) {
        // What could not be read cannot be given back; nothing in the file touches it.
        if (entry.unreadable) continue;
        const options::ChangedValueData* data = options::DataOfChangedValue(entry.key, entry.name);
        if (data != nullptr && data->neverRestored) continue;
        const bool changing = Contains(applyChanges, entry.key, entry.name);
        if (!entry.firstMissingKey.Empty()) {
            if (changing || KeyExists(now, entry.key)) madeKeys.push_back(entry.firstMissingKey);
            continue;
        }
        if (!changing && CurrentData(now, entry.key, entry.name) == entry.data) continue;
        SectionFor(content, entry.key, false).values.push_back({entry.name, entry.data});
    }
    // A key made since is removed with what is under it, once.
    for (const platform::KeyPath& key : madeKeys) {
        const bool coveredByAnother =
            std::any_of(madeKeys.begin(), madeKeys.end(),
                        [&key](const platform::KeyPath& other) { return !(other == key) && key.Within(other); });
        if (!coveredByAnother) static_cast<void>(SectionFor(content, key, true));
    }
    return content;
}

std::optional<options::ChangePlan> PlanRestore(const RegFileContent& content, platform::RegistryStore& registry) {
    const bool whole = !content.closingComments.empty() && IsBackupEnd(content.closingComments.back());
    if (!whole || !Allowed(content)) return std::nullopt;
    RestorePlanner planner(registry);
    for (const RegFileKey& section : content.keys) {
        const platform::KeyPath key = *MachinePath(section.path);
        if (section.removed) {
            planner.KeyRemoval(key);
            continue;
        }
        for (const RegFileValue& value : section.values) planner.Value(key, value);
    }
    return std::move(planner).Plan();
}

}  // namespace quillmere::persistence
