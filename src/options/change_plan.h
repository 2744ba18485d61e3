#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "options/option_catalogue.h"
#include "platform/file_system.h"
#include "platform/key_path.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"

namespace quillmere::options {

// A registry value under HKEY_LOCAL_MACHINE set to new data or deleted. `before` is what it
// held when the plan was made, which is what undoing the step writes back.
struct ValueStep {
    platform::KeyPath key;
    std::wstring name;
    std::optional<platform::RegistryValue> before;  // none: missing
    std::optional<platform::RegistryValue> after;   // none: deleted
    // The value was there but could not be read: undoing the step leaves it alone.
    bool beforeUnknown = false;
    // An apply makes the keys on the way; a restore writes only into keys that are there.
    bool makesKeys = true;

    [[nodiscard]] bool ChangesData() const { return beforeUnknown || before != after; }
};

// An empty key made where a value may be created later.
struct KeyStep {
    platform::KeyPath key;
};

// A key removed with everything under it: one the program made, holding nothing but the
// program's own keys and values. It cannot be undone.
struct KeyRemovalStep {
    platform::KeyPath key;
};

// cmd.exe with these parameters, hidden. A command cannot be undone.
struct CommandStep {
    std::wstring command;  // "/c sc stop SysMain"
    CommandEffect effect = CommandEffect::Sets;
    std::vector<ValueRef> changes;  // the registry values it changes, as the catalogue knows them
};

// A file deleted; a file that is missing is what the step wants anyway.
struct FileStep {
    std::wstring path;
};

struct PlanStep {
    std::variant<ValueStep, KeyStep, KeyRemovalStep, CommandStep, FileStep> action;
    // Its failure is expected now and then and harms nothing: the plan goes on.
    bool failureHarmless = false;
};

// Why a plan leaves something as it is; the user is told.
enum class LeftAlone {
    KeyHoldsOthersData,  // a key to remove holds other data now (another program's): kept
    NeverRestored,       // the AHCI driver's values: without the driver Windows in AHCI mode does not start
    KeyMissing,          // the value's key is gone, and a restore makes none
};

struct PlanNote {
    LeftAlone why;
    platform::KeyPath key;
    std::wstring name;  // empty: the key itself
};

// A registry value, or a key where the name is empty, as a plan's outcome names it.
struct RegistryTarget {
    platform::KeyPath key;
    std::wstring name;
};

// What a change of the system does, step by step, decided before its first step: the
// backup, the log and the carrying out all read this one list.
struct ChangePlan {
    std::vector<PlanStep> steps;
    // What it leaves as it is, and why.
    std::vector<PlanNote> notes;

    // An apply's steps: the keys on the way are made; a value that cannot be deleted now and
    // then is no reason to stop.
    void SetValue(const platform::KeyPath& key, std::wstring_view name, platform::RegistryValue data,
                  platform::RegistryStore& registry);
    void DeleteValue(const platform::KeyPath& key, std::wstring_view name, platform::RegistryStore& registry);
    void MakeKey(const platform::KeyPath& key);
    // A restore's steps: the value set to the data or deleted (none) inside a key that is
    // there, or a key removed; a failure ends the plan.
    void WriteBack(const platform::KeyPath& key, std::wstring_view name, std::optional<platform::RegistryValue> data,
                   platform::RegistryStore& registry);
    void RemoveKey(const platform::KeyPath& key);
    void RunCommand(std::wstring_view command, std::vector<ValueRef> changes);
    void RemoveFile(std::wstring_view path);
    void Note(LeftAlone why, const platform::KeyPath& key, std::wstring_view name = {});
    void Append(const ChangePlan& other);

    // The values its registry steps and commands change, each once, in plan order.
    [[nodiscard]] std::vector<ValueRef> TouchedValues() const;
    // Something in it changes the system: a value's data, a key, a command or a file.
    [[nodiscard]] bool ChangesAnything() const;
    [[nodiscard]] std::vector<std::wstring> Commands() const;
    // The registry values and keys its steps from `first` on change, in order.
    [[nodiscard]] std::vector<RegistryTarget> RegistryTargetsFrom(std::size_t first) const;
};

// How the plan's console commands are run.
enum class CommandWaiting {
    Started,  // started and left to run, as the window always has
    Awaited,  // each awaited within kCommandTimeLimit, its end reported
};

// How long a run without a window waits for each console command before it goes on.
inline constexpr std::chrono::seconds kCommandTimeLimit{20};

// Told of each step as it is carried out or undone; the command line logs it.
class PlanJournal {
public:
    virtual ~PlanJournal() = default;
    // A value step done: `removed` is false for a deletion of a value that was missing.
    virtual void ValueWritten(const ValueStep& /*step*/, bool /*removed*/) {}
    // `end` is set for an awaited command.
    virtual void CommandRan(const CommandStep& /*step*/, const std::optional<platform::AwaitedCommand>& /*end*/) {}
    // A key removal step done.
    virtual void KeyDeleted(const platform::KeyPath& /*key*/) {}
    // A value step undone, or a key the plan made removed again.
    virtual void ValueRestored(const ValueStep& /*step*/) {}
    virtual void MadeKeyRemoved(const platform::KeyPath& /*key*/) {}
};

struct PlanServices {
    platform::RegistryStore& registry;
    platform::ShellServices& shell;
    platform::FileSystem& files;
};

// What carrying out a plan came to.
struct PlanOutcome {
    bool completed = false;
    // When not completed: the step that failed and its message.
    std::size_t failedStep = 0;
    std::wstring failure;
    // The registry steps that changed the registry, in order: a value written or deleted, a
    // key removed.
    std::vector<RegistryTarget> changed;
    // After a failure with OnFailure::Undo, the changes were put back: every one (true), or
    // some could not be (the values named).
    bool undone = false;
    bool undoneWhole = true;
    std::vector<std::wstring> notUndone;  // "key\name"
    // Commands that ran before the failure: they cannot be undone.
    std::vector<std::wstring> commandsRun;
    // Awaited commands that set something and failed or did not finish.
    std::vector<std::wstring> failedCommands;

    // The registry holds other data than before the plan: changes done and not undone.
    [[nodiscard]] bool ChangedRegistry() const { return !changed.empty() && !undone; }
};

// What to do when a step fails.
enum class OnFailure {
    Undo,  // put back the registry as the plan found it (an apply)
    Stop,  // leave what was done (a restore, which has no key removal to undo)
};

// Carries the steps out in order. A failing step ends the plan (its later steps are not
// carried out) unless its failure is harmless.
[[nodiscard]] PlanOutcome CarryOut(const ChangePlan& plan, const PlanServices& services, CommandWaiting waiting,
                                   OnFailure onFailure, PlanJournal& journal);

}  // namespace quillmere::options
