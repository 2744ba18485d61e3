#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "options/option_catalogue.h"
#include "platform/file_system.h"
#include "platform/registry_store.h"
#include "platform/shell_services.h"

namespace quillmere::options {

// A registry value under HKEY_LOCAL_MACHINE set to new data or deleted. `before` is what it
// held when the plan was made, which is what undoing the step writes back.
struct ValueStep {
    std::wstring key;  // without a leading backslash
    std::wstring name;
    std::optional<platform::RegistryValue> before;  // none: missing
    std::optional<platform::RegistryValue> after;   // none: deleted
    // The value was there but could not be read: undoing the step leaves it alone.
    bool beforeUnknown = false;

    [[nodiscard]] bool ChangesData() const { return beforeUnknown || before != after; }
};

// An empty key made where a value may be created later.
struct KeyStep {
    std::wstring key;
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
    std::variant<ValueStep, KeyStep, CommandStep, FileStep> action;
    // Its failure is expected now and then and harms nothing: the plan goes on.
    bool failureHarmless = false;
};

// What a change of the system does, step by step, decided before its first step: the
// backup, the log and the carrying out all read this one list.
struct ChangePlan {
    std::vector<PlanStep> steps;

    void SetValue(std::wstring_view key, std::wstring_view name, platform::RegistryValue data,
                  platform::RegistryStore& registry);
    void DeleteValue(std::wstring_view key, std::wstring_view name, platform::RegistryStore& registry);
    void MakeKey(std::wstring_view key);
    void RunCommand(std::wstring_view command, std::vector<ValueRef> changes);
    void RemoveFile(std::wstring_view path);
    void Append(const ChangePlan& other);

    // The values its registry steps and commands change, each once, in plan order.
    [[nodiscard]] std::vector<ValueRef> TouchedValues() const;
    // Something in it changes the system: a value's data, a command or a file.
    [[nodiscard]] bool ChangesAnything() const;
    [[nodiscard]] std::vector<std::wstring> Commands() const;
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
    // A value step undone, or a key the plan made removed again.
    virtual void ValueRestored(const ValueStep& /*step*/) {}
    virtual void KeyRemoved(const std::wstring& /*key*/) {}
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
    // The registry steps done before the failure were undone: every one (true), or some
    // could not be (the values named).
    bool undoneWhole = true;
    std::vector<std::wstring> notUndone;  // "key\name"
    // Commands that ran before the failure: they cannot be undone.
    std::vector<std::wstring> commandsRun;
    // Awaited commands that set something and failed or did not finish.
    std::vector<std::wstring> failedCommands;
};

// What to do when a step fails.
enum class OnFailure {
    Undo,  // put back the registry as the plan found it
    Stop,  // leave what was done
};

// Carries the steps out in order. A failing step ends the plan (its later steps are not
// carried out) unless its failure is harmless.
[[nodiscard]] PlanOutcome CarryOut(const ChangePlan& plan, const PlanServices& services, CommandWaiting waiting,
                                   OnFailure onFailure, PlanJournal& journal);

}  // namespace quillmere::options
