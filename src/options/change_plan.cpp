#include "options/change_plan.h"

#include <algorithm>
#include <exception>

#include "platform/app_error.h"
#include "platform/registry.h"
#include "platform/text_case.h"

namespace quillmere::options {
namespace {

using platform::RegKey;
using platform::RegistryRoot;

std::wstring WithoutLeadingBackslash(std::wstring_view key) {
    if (!key.empty() && key.front() == L'\\') key.remove_prefix(1);
    return std::wstring(key);
}

bool SameValue(std::wstring_view key, std::wstring_view name, const ValueRef& value) {
    return LowerCaseText(key) == LowerCaseText(WithoutLeadingBackslash(value.key)) &&
           LowerCaseText(name) == LowerCaseText(value.name);
}

// What the value holds once the steps so far are done: the last earlier step's data, else
// the registry's.
struct Holding {
    std::optional<platform::RegistryValue> data;
    bool unknown = false;
};

Holding HeldBefore(const std::vector<PlanStep>& steps, const std::wstring& key, const std::wstring& name,
                   platform::RegistryStore& registry) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const auto* value = std::get_if<ValueStep>(&step->action);
        if (value != nullptr && LowerCaseText(value->key) == LowerCaseText(key) &&
            LowerCaseText(value->name) == LowerCaseText(name)) {
            return {value->after, false};
        }
    }
    const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key);
    if (!open) return {};
    Holding holding{open->Query(name), false};
    if (!holding.data) {
        const std::vector<std::wstring> names = open->ValueNames();
        holding.unknown = std::any_of(names.begin(), names.end(), [&name](const std::wstring& listed) {
            return LowerCaseText(listed) == LowerCaseText(name);
        });
    }
    return holding;
}

std::wstring ParentOf(const std::wstring& key) {
    const auto separator = key.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring() : key.substr(0, separator);
}

// The highest key on the way to `key` that does not exist yet; empty when `key` does.
std::wstring FirstMissingKey(platform::RegistryStore& registry, const std::wstring& key) {
    std::wstring missing;
    for (std::wstring path = key; !path.empty(); path = ParentOf(path)) {
        if (RegKey::Open(registry, RegistryRoot::LocalMachine, path)) break;
        missing = path;
    }
    return missing;
}

// Carries the plan out and remembers what the registry held, so that it can be put back.
class PlanRun {
public:
    PlanRun(const PlanServices& services, CommandWaiting waiting, PlanJournal& journal)
        : services_(services), waiting_(waiting), journal_(journal) {}

    // Raises the step's failure.
    void Do(const PlanStep& step) {
        std::visit([this](const auto& action) { DoAction(action); }, step.action);
    }

    void Undo(PlanOutcome& outcome) {
        for (auto done = done_.rbegin(); done != done_.rend(); ++done) {
            if (done->step->beforeUnknown) continue;
            try {
                PutBack(*done->step);
                journal_.ValueRestored(*done->step);
            } catch (const std::exception&) {
                outcome.undoneWhole = false;
                outcome.notUndone.push_back(done->step->key + L"\\" + done->step->name);
            }
        }
        // Keys the plan made, last made first: they hold nothing of anyone else's.
        for (auto made = madeKeys_.rbegin(); made != madeKeys_.rend(); ++made) {
            if (!RegKey::Open(services_.registry, RegistryRoot::LocalMachine, *made)) continue;
            if (services_.registry.DeleteTree(RegistryRoot::LocalMachine, *made)) {
                journal_.KeyRemoved(*made);
            } else {
                outcome.undoneWhole = false;
                outcome.notUndone.push_back(*made);
            }
        }
    }

    [[nodiscard]] const std::vector<std::wstring>& CommandsRun() const { return commandsRun_; }
    [[nodiscard]] const std::vector<std::wstring>& FailedCommands() const { return failedCommands_; }

private:
    struct Done {
        const ValueStep* step;
    };

    void RememberMissingKeys(const std::wstring& key) {
        const std::wstring missing = FirstMissingKey(services_.registry, key);
        if (!missing.empty()) madeKeys_.push_back(missing);
    }

    void DoAction(const ValueStep& step) {
        RememberMissingKeys(step.key);
        RegKey key = RegKey::CreateOrRaise(services_.registry, RegistryRoot::LocalMachine, step.key);
        if (step.after) {
            // A write that fails changed nothing: only those done are undone.
            key.Write(step.name, *step.after);
            done_.push_back({&step});
            journal_.ValueWritten(step, false);
            return;
        }
        const bool removed = key.DeleteValue(step.name);
        if (!removed && key.ValueExists(step.name)) {
            throw AppError(L"Failed to delete value '" + step.name + L"'");
        }
        if (removed) done_.push_back({&step});
        journal_.ValueWritten(step, removed);
    }

    void DoAction(const KeyStep& step) {
        RememberMissingKeys(step.key);
        static_cast<void>(RegKey::CreateOrRaise(services_.registry, RegistryRoot::LocalMachine, step.key));
    }

    void DoAction(const CommandStep& step) {
        commandsRun_.push_back(step.command);
        if (waiting_ == CommandWaiting::Started) {
            services_.shell.RunHiddenCommand(step.command);
            journal_.CommandRan(step, std::nullopt);
            return;
        }
        const platform::AwaitedCommand end = services_.shell.RunHiddenCommandAwaited(step.command, kCommandTimeLimit);
        journal_.CommandRan(step, end);
        const bool succeeded = end.outcome == platform::CommandOutcome::Ended && end.exitCode == 0;
        if (!succeeded && step.effect == CommandEffect::Sets) failedCommands_.push_back(step.command);
    }

    void DoAction(const FileStep& step) {
        if (!services_.files.RemoveFile(step.path) && services_.files.FileExists(step.path)) {
            throw AppError(L"Failed to delete file '" + step.path + L"'");
        }
    }

    void PutBack(const ValueStep& step) {
        auto key = RegKey::OpenForWriting(services_.registry, RegistryRoot::LocalMachine, step.key);
        if (step.before) {
            if (!key) key = RegKey::CreateOrRaise(services_.registry, RegistryRoot::LocalMachine, step.key);
            key->Write(step.name, *step.before);
            return;
        }
        if (key && !key->DeleteValue(step.name) && key->ValueExists(step.name)) {
            throw AppError(L"Failed to delete value '" + step.name + L"'");
        }
    }

    const PlanServices& services_;
    CommandWaiting waiting_;
    PlanJournal& journal_;
    std::vector<Done> done_;
    std::vector<std::wstring> madeKeys_;
    std::vector<std::wstring> commandsRun_;
    std::vector<std::wstring> failedCommands_;
};

}  // namespace

void ChangePlan::SetValue(std::wstring_view key, std::wstring_view name, platform::RegistryValue data,
                          platform::RegistryStore& registry) {
    ValueStep step{WithoutLeadingBackslash(key), std::wstring(name), {}, std::move(data), false};
    const Holding holding = HeldBefore(steps, step.key, step.name, registry);
    step.before = holding.data;
    step.beforeUnknown = holding.unknown;
    steps.push_back({std::move(step), false});
}

void ChangePlan::DeleteValue(std::wstring_view key, std::wstring_view name, platform::RegistryStore& registry) {
    ValueStep step{WithoutLeadingBackslash(key), std::wstring(name), {}, std::nullopt, false};
    const Holding holding = HeldBefore(steps, step.key, step.name, registry);
    step.before = holding.data;
    step.beforeUnknown = holding.unknown;
    // A value that cannot be removed now and then is no reason to stop.
    steps.push_back({std::move(step), true});
}

void ChangePlan::MakeKey(std::wstring_view key) {
    // A key that cannot be made is left for a later write to report.
    steps.push_back({KeyStep{WithoutLeadingBackslash(key)}, true});
}

void ChangePlan::RunCommand(std::wstring_view command, std::vector<ValueRef> changes) {
    steps.push_back({CommandStep{std::wstring(command), EffectOf(command), std::move(changes)}, false});
}

void ChangePlan::RemoveFile(std::wstring_view path) { steps.push_back({FileStep{std::wstring(path)}, true}); }

void ChangePlan::Append(const ChangePlan& other) { steps.insert(steps.end(), other.steps.begin(), other.steps.end()); }

std::vector<ValueRef> ChangePlan::TouchedValues() const {
    std::vector<ValueRef> values;
    const auto add = [&values](std::wstring_view key, std::wstring_view name) {
        const bool known = std::any_of(values.begin(), values.end(),
                                       [&](const ValueRef& value) { return SameValue(key, name, value); });
        if (!known) values.push_back({key, name});
    };
    for (const PlanStep& step : steps) {
        if (const auto* value = std::get_if<ValueStep>(&step.action)) add(value->key, value->name);
        if (const auto* command = std::get_if<CommandStep>(&step.action)) {
            for (const ValueRef& changed : command->changes) add(changed.key, changed.name);
        }
    }
    return values;
}

bool ChangePlan::ChangesAnything() const {
    return std::any_of(steps.begin(), steps.end(), [](const PlanStep& step) {
        if (const auto* value = std::get_if<ValueStep>(&step.action)) return value->ChangesData();
        return std::holds_alternative<CommandStep>(step.action) || std::holds_alternative<FileStep>(step.action);
    });
}

std::vector<std::wstring> ChangePlan::Commands() const {
    std::vector<std::wstring> commands;
    for (const PlanStep& step : steps) {
        if (const auto* command = std::get_if<CommandStep>(&step.action)) commands.push_back(command->command);
    }
    return commands;
}

PlanOutcome CarryOut(const ChangePlan& plan, const PlanServices& services, CommandWaiting waiting,
                     OnFailure onFailure, PlanJournal& journal) {
    PlanRun run(services, waiting, journal);
    PlanOutcome outcome;
    for (std::size_t index = 0; index < plan.steps.size(); ++index) {
        const PlanStep& step = plan.steps[index];
        try {
            run.Do(step);
        } catch (const std::exception& error) {
            if (step.failureHarmless) continue;
            outcome.failedStep = index;
            outcome.failure = FatalErrorFrom(error).Message();
            outcome.commandsRun = run.CommandsRun();
            outcome.failedCommands = run.FailedCommands();
            if (onFailure == OnFailure::Undo) run.Undo(outcome);
            return outcome;
        }
    }
    outcome.completed = true;
    outcome.commandsRun = run.CommandsRun();
    outcome.failedCommands = run.FailedCommands();
    return outcome;
}

}  // namespace quillmere::options
