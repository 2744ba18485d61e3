/*
 * Keeps two trees of shared nodes, one per root, in a State that the store and every key it opens
 * share, so set-up done through the store shows through keys already open. Open checks the deny
 * list, finds or creates the node, and hands out a Key holding that node, a folded key id for
 * fault look-ups, and the specific rights its access mask maps to. Each Key checks its node's
 * deleted flag and its rights on every call, so a key removed by DeleteKey returns nothing and
 * refuses writes. The deny sets and query faults are keyed by folded path ids, so they can be set
 * before the key exists and apply once it is made.
 */
#include "support/fakes/registry_store_memory.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/text_encoding.h"

namespace quillmere::platform {
namespace {

// Access bits as the Windows registry API defines them; kKeyWrite and registry_access::kRead are
// what generic write and read expand to below.
constexpr std::uint32_t kQueryValue = 0x0001;        // KEY_QUERY_VALUE
constexpr std::uint32_t kEnumerateSubKeys = 0x0008;  // KEY_ENUMERATE_SUB_KEYS
constexpr std::uint32_t kMaximumAllowed = 0x02000000;
constexpr std::uint32_t kGenericRead = 0x80000000;
constexpr std::uint32_t kGenericWrite = 0x40000000;
constexpr std::uint32_t kGenericAll = 0x10000000;
constexpr std::uint32_t kKeyWrite = 0x20006;  // KEY_WRITE

// The specific rights a mask grants, generic rights mapped as the registry maps them.
std::uint32_t SpecificRights(std::uint32_t access) {
    // Maximum-allowed or generic-all gives registry_access::kAllAccess64 at once, ignoring every
    // other bit in the mask.
    if (access & (kMaximumAllowed | kGenericAll)) return registry_access::kAllAccess64;
    // Generic bits are added to the specific ones rather than replacing them: kGenericRead |
    // kQueryValue keeps kQueryValue and also gains kRead.
    if (access & kGenericRead) access |= registry_access::kRead;
    if (access & kGenericWrite) access |= kKeyWrite;
    return access;
}

// Upper-cases ASCII, the range 0x00E0..0x00FE except 0x00F7, and Cyrillic; every other unit is
// returned as it is, so folding never changes a string's length.
char16_t UpperUnit(char16_t unit) {
    if (unit >= u'a' && unit <= u'z') return static_cast<char16_t>(unit - 0x20);
    if (unit >= 0x00E0 && unit <= 0x00FE && unit != 0x00F7) return static_cast<char16_t>(unit - 0x20);
    if (unit >= 0x0430 && unit <= 0x044F) return static_cast<char16_t>(unit - 0x20);  // а..я
    // This Cyrillic block is 0x50 above its capitals: 0x0451 becomes 0x0401.
    if (unit >= 0x0450 && unit <= 0x045F) return static_cast<char16_t>(unit - 0x50);  // ѐ..џ
    return unit;
}

// Names compare, and subkeys sort, by their upper-cased UTF-16 code units.
std::u16string Folded(std::wstring_view name) {
    // Map keys and comparisons use these folded units, so "Software" and "SOFTWARE" reach the same
    // subkey.
    std::u16string units = ToUtf16(name);
    for (auto& unit : units) unit = UpperUnit(unit);
    return units;
}

// Only backslashes separate, and empty parts are dropped: "\A\\B\" gives {A, B}, and an empty path
// gives no parts, meaning the root itself.
std::vector<std::wstring> SplitPath(std::wstring_view path) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find(L'\\', start), path.size());
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The identity of a key for fault look-ups: root and folded path.
std::u16string KeyId(RegistryRoot root, std::wstring_view path) {
    // Paths that split and fold alike get the same id, so "A\b" and "a\B\" share one deny or fault
    // entry.
    std::u16string id = root == RegistryRoot::LocalMachine ? u"HKLM" : u"HKCU";
    for (const auto& part : SplitPath(path)) {
        id += u'\\';
        id += Folded(part);
    }
    return id;
}

// A key; held by shared_ptr so an open Key keeps its node alive after DeleteKey detaches it from
// the parent.
struct Node {
    std::wstring name;
    std::vector<std::pair<std::wstring, RegistryValue>> values;  // in creation order
    std::map<std::u16string, std::shared_ptr<Node>> subkeys;     // by folded name
    // Set only by MarkDeleted; Key methods check it, while the store's own calls reach nodes only
    // by walking from the root.
    bool deleted = false;

    // Linear search comparing folded names; returns values.end() when absent, which every caller
    // checks before use.
    auto FindValue(std::wstring_view valueName) {
        const auto folded = Folded(valueName);
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (Folded(it->first) == folded) return it;
        }
        return values.end();
    }

    void SetValue(std::wstring_view valueName, RegistryValue value) {
        if (auto it = FindValue(valueName); it != values.end()) {
            it->second = std::move(value);  // the name keeps its first spelling
        } else {
            values.emplace_back(std::wstring(valueName), std::move(value));
        }
    }

    bool DeleteValue(std::wstring_view valueName) {
        const auto it = FindValue(valueName);
        if (it == values.end()) return false;
        values.erase(it);
        return true;
    }

    // Original spellings, in the folded-name order the map keeps.
    std::vector<std::wstring> SubkeyNames() const {
        std::vector<std::wstring> names;
        for (const auto& entry : subkeys) names.push_back(entry.second->name);
        return names;
    }

    // Recursive, so every key below a removed one also refuses calls through Keys still open on
    // it.
    void MarkDeleted() {
        deleted = true;
        for (auto& entry : subkeys) entry.second->MarkDeleted();
    }
};

}  // namespace

// Shared by the store and every Key it hands out, so a Key stays usable even if the store goes
// first.
struct MemoryRegistryStore::State {
    std::shared_ptr<Node> localMachine = std::make_shared<Node>();
    std::shared_ptr<Node> currentUser = std::make_shared<Node>();
    std::set<std::u16string> deniedWrites;
    std::set<std::u16string> deniedOpens;
    // Key id + '\n' + folded value name -> successful queries left before they fail.
    std::map<std::u16string, std::size_t> failingQueries;
    Counts counts;

    std::shared_ptr<Node> Root(RegistryRoot root) const {
        return root == RegistryRoot::LocalMachine ? localMachine : currentUser;
    }

    // Read-only walk: nullptr as soon as one part is missing; an empty path gives the root.
    std::shared_ptr<Node> Find(RegistryRoot root, std::wstring_view path) const {
        auto node = Root(root);
        for (const auto& part : SplitPath(path)) {
            const auto it = node->subkeys.find(Folded(part));
            if (it == node->subkeys.end()) return nullptr;
            node = it->second;
        }
        return node;
    }

    std::shared_ptr<Node> FindOrCreate(RegistryRoot root, std::wstring_view path) {
        auto node = Root(root);
        for (const auto& part : SplitPath(path)) {
            // operator[] inserts an empty slot first; the null check fills it, so an existing key
            // keeps the first spelling of its name.
            auto& child = node->subkeys[Folded(part)];
            if (!child) {
                child = std::make_shared<Node>();
                child->name = part;
            }
            node = child;
        }
        return node;
    }
};

class MemoryRegistryStore::Key final : public RegistryKey {
public:
    // Rights are mapped once here and stay fixed for the key's lifetime.
    Key(std::shared_ptr<State> state, std::shared_ptr<Node> node, std::u16string id, std::uint32_t access)
        : state_(std::move(state)), node_(std::move(node)), id_(std::move(id)), rights_(SpecificRights(access)) {}

    std::optional<RegistryValue> Query(std::wstring_view name) const override {
        // A deleted key, or one opened without query rights, answers nullopt as a missing value
        // does and uses up no fault successes.
        if (node_->deleted || !(rights_ & kQueryValue)) return std::nullopt;
        // The fault is checked before the value is looked up, so querying a missing value still
        // uses one success.
        const auto fault = state_->failingQueries.find(id_ + u'\n' + Folded(name));
        if (fault != state_->failingQueries.end()) {
            // With FailQueries(..., 2) the first two queries take the count 2→1→0 and succeed; the
            // third and every later one fail.
            if (fault->second == 0) return std::nullopt;
            --fault->second;
        }
        const auto it = node_->FindValue(name);
        if (it == node_->values.end()) return std::nullopt;
        return it->second;
    }

    bool Set(std::wstring_view name, const RegistryValue& value) override {
        // Counted before the checks, so refused writes count too.
        ++state_->counts.writes;
        if (!Writable()) return false;
        node_->SetValue(name, value);
        return true;
    }

    bool Delete(std::wstring_view name) override {
        ++state_->counts.writes;
        // False when the key is not writable or the value is absent; either way it was counted
        // above.
        return Writable() && node_->DeleteValue(name);
    }

    std::vector<std::wstring> SubkeyNames() const override {
        // Needs enumerate rights, separate from the query right that Query and ValueNames need.
        if (node_->deleted || !(rights_ & kEnumerateSubKeys)) return {};
        return node_->SubkeyNames();
    }

    std::vector<std::wstring> ValueNames() const override {
        std::vector<std::wstring> names;
        if (node_->deleted || !(rights_ & kQueryValue)) return names;
        for (const auto& entry : node_->values) names.push_back(entry.first);
        return names;
    }

private:
    bool Writable() const {
        // All three must hold: node still attached, the set-value right in the mapped mask, and no
        // DenyWrites on this key's id.
        return !node_->deleted && (rights_ & registry_access::kSetValue) && !state_->deniedWrites.contains(id_);
    }

    std::shared_ptr<State> state_;
    std::shared_ptr<Node> node_;
    std::u16string id_;
    std::uint32_t rights_;
};

MemoryRegistryStore::MemoryRegistryStore() : state_(std::make_shared<State>()) {}

MemoryRegistryStore::~MemoryRegistryStore() = default;

// Counted before the deny check, so refused opens count; denial is checked before any node is
// made, so a denied open with create leaves no key behind.
std::unique_ptr<RegistryKey> MemoryRegistryStore::Open(RegistryRoot root, std::wstring_view path, std::uint32_t access,
                                                       bool create) {
    ++state_->counts.opens;
    auto id = KeyId(root, path);
    if (state_->deniedOpens.contains(id)) return nullptr;
    // With create, missing keys along the path are made whatever the access mask; the mask only
    // limits what the returned Key may do.
    auto node = create ? state_->FindOrCreate(root, path) : state_->Find(root, path);
    if (!node) return nullptr;
    return std::make_unique<Key>(state_, std::move(node), std::move(id), access);
}

void MemoryRegistryStore::SetValue(RegistryRoot root, std::wstring_view path, std::wstring_view name,
                                   RegistryValue value) {
    state_->FindOrCreate(root, path)->SetValue(name, std::move(value));
}

std::optional<RegistryValue> MemoryRegistryStore::GetValue(RegistryRoot root, std::wstring_view path,
                                                           std::wstring_view name) const {
    const auto node = state_->Find(root, path);
    if (!node) return std::nullopt;
    const auto it = node->FindValue(name);
    if (it == node->values.end()) return std::nullopt;
    return it->second;
}

bool MemoryRegistryStore::DeleteValue(RegistryRoot root, std::wstring_view path, std::wstring_view name) {
    const auto node = state_->Find(root, path);
    return node && node->DeleteValue(name);
}

void MemoryRegistryStore::CreateKey(RegistryRoot root, std::wstring_view path) { state_->FindOrCreate(root, path); }

// Walks to the parent without creating anything and returns false when any part is missing.
bool MemoryRegistryStore::DeleteKey(RegistryRoot root, std::wstring_view path) {
    auto parts = SplitPath(path);
    if (parts.empty()) return false;  // a root key cannot be removed
    const auto last = Folded(parts.back());
    parts.pop_back();
    auto parent = state_->Root(root);
    for (const auto& part : parts) {
        const auto it = parent->subkeys.find(Folded(part));
        if (it == parent->subkeys.end()) return false;
        parent = it->second;
    }
    const auto it = parent->subkeys.find(last);
    if (it == parent->subkeys.end()) return false;
    // Marked before erasing so Keys still holding the node see it as gone once the map drops it.
    it->second->MarkDeleted();
    parent->subkeys.erase(it);
    return true;
}

bool MemoryRegistryStore::DeleteTree(RegistryRoot root, std::wstring_view path) {
    // Counted as a write, like Set and Delete on an open key, even when refused.
    ++state_->counts.writes;
    if (!path.empty() && path.front() == L'\\') path.remove_prefix(1);
    // Only the key itself is checked; a denied subkey does not stop its parent from being removed.
    if (state_->deniedWrites.contains(KeyId(root, path))) return false;
    return DeleteKey(root, path);
}

bool MemoryRegistryStore::KeyExists(RegistryRoot root, std::wstring_view path) const {
    return state_->Find(root, path) != nullptr;
}

std::vector<std::wstring> MemoryRegistryStore::ValueNames(RegistryRoot root, std::wstring_view path) const {
    std::vector<std::wstring> names;
    if (const auto node = state_->Find(root, path)) {
        for (const auto& entry : node->values) names.push_back(entry.first);
    }
    return names;
}

std::vector<std::wstring> MemoryRegistryStore::SubkeyNames(RegistryRoot root, std::wstring_view path) const {
    const auto node = state_->Find(root, path);
    return node ? node->SubkeyNames() : std::vector<std::wstring>{};
}

void MemoryRegistryStore::DenyWrites(RegistryRoot root, std::wstring_view path) {
    state_->deniedWrites.insert(KeyId(root, path));
}

void MemoryRegistryStore::DenyOpen(RegistryRoot root, std::wstring_view path) {
    state_->deniedOpens.insert(KeyId(root, path));
}

void MemoryRegistryStore::FailQueries(RegistryRoot root, std::wstring_view path, std::wstring_view name,
                                      std::size_t successesFirst) {
    // Replaces any earlier count for the same value, so calling again restarts it.
    state_->failingQueries[KeyId(root, path) + u'\n' + Folded(name)] = successesFirst;
}

MemoryRegistryStore::Counts MemoryRegistryStore::Counters() const { return state_->counts; }

// Zeroes both counts without touching data or injected faults.
void MemoryRegistryStore::ResetCounters() { state_->counts = {}; }

}  // namespace quillmere::platform
