#include "options/change_plan.h"

#include <algorithm>
#include <exception>

#include "platform/app_error.h"
#include "platform/registry.h"
#include "platform/text_case.h"

namespace quillmere::options {
namespace {

using platform::KeyPath;
using platform::RegistryRoot;
using platform::RegKey;

constexpr wchar_t kDeleteKeyFailed[] = L"Failed to delete key '%s'";
constexpr wchar_t kOpenKeyFailed[] = L"Failed to open key '%s'";
constexpr wchar_t kDeleteFileFailed[] = L"Failed to delete file '%s'";

bool SameValue(const KeyPath& key, std::wstring_view name, const ValueRef& value) {
    return KeyPath(value.key) == key && LowerCaseText(name) == LowerCaseText(value.name);
}

// What the value holds once the steps so far are done: the last earlier step's data, else
// the registry's.
struct Holding {
    std::optional<platform::RegistryValue> data;
    bool unknown = false;
};

Holding HeldBefore(const std::vector<PlanStep>& steps, const KeyPath& key, const std::wstring& name,
                   platform::RegistryStore& registry) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const auto* value = std::get_if<ValueStep>(&step->action);
        if (value != nullptr && value->key == key && LowerCaseText(value->name) == LowerCaseText(name)) {
            return {value->after, false};
        }
    }
    const auto open = RegKey::Open(registry, RegistryRoot::LocalMachine, key);
    if (!open) return {};
    Holding holding{open->Query(name), false};
    // Listed but not read: there, and unknown.
    holding.unknown = !holding.data && open->ValueListed(name);
    return holding;
}

ValueStep StepFor(const std::vector<PlanStep>& steps, const KeyPath& key, std::wstring_view name,
                  std::optional<platform::RegistryValue> data, platform::RegistryStore& registry) {
    ValueStep step{key, std::wstring(name), {}, std::move(data), false, true};
    const Holding holding = HeldBefore(steps, step.key, step.name, registry);
    step.before = holding.data;
    step.beforeUnknown = holding.unknown;
    return step;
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
        outcome.undone = true;
        for (auto done = done_.rbegin(); done != done_.rend(); ++done) {
            if ((*done)->beforeUnknown) continue;
            try {
                PutBack(**done);
                journal_.ValueRestored(**done);
            } catch (const std::exception&) {
                outcome.undoneWhole = false;
                outcome.notUndone.push_back((*done)->key.Text() + L"\\" + (*done)->name);
            }
        }
        // Keys the plan made, last made first: they hold nothing of anyone else's.
        for (auto made = madeKeys_.rbegin(); made != madeKeys_.rend(); ++made) {
            if (!RegKey::Open(services_.registry, RegistryRoot::LocalMachine, *made)) continue;
            if (services_.registry.DeleteTree(RegistryRoot::LocalMachine, made->Text())) {
                journal_.MadeKeyRemoved(*made);
            } else {
                outcome.undoneWhole = false;
                outcome.notUndone.push_back(made->Text());
            }
        }
    }

    [[nodiscard]] const std::vector<RegistryTarget>& Changed() const { return changed_; }
    [[nodiscard]] const std::vector<std::wstring>& CommandsRun() const { return commandsRun_; }
    [[nodiscard]] const std::vector<std::wstring>& FailedCommands() const { return failedCommands_; }

private:
    // A key whose state is unknown (there but unreadable on the way) is never taken for one
    // the plan made: undoing must not remove what it did not make.
    void RememberMissingKeys(const KeyPath& key) {
        const auto missing = FirstMissingKey(services_.registry, RegistryRoot::LocalMachine, key);
        if (missing && !missing->Empty()) madeKeys_.push_back(*missing);
    }

    RegKey KeyFor(const ValueStep& step) {
        if (step.makesKeys) {
            RememberMissingKeys(step.key);
            return RegKey::CreateOrRaise(services_.registry, RegistryRoot::LocalMachine, step.key);
        }
        auto key = RegKey::OpenForWriting(services_.registry, RegistryRoot::LocalMachine, step.key);
        if (!key) throw AppError(FormatMessageWith(kOpenKeyFailed, step.key.Text()));
        return std::move(*key);
    }

    void DoAction(const ValueStep& step) {
        RegKey key = KeyFor(step);
        // A write that fails changed nothing: only those done are undone. A deletion of a
        // value that is missing changes nothing either.
        bool changed = true;
        if (step.after) {
            key.Write(step.name, *step.after);
        } else {
            changed = key.DeleteValueOrRaise(step.name);
        }
        if (changed) {
            done_.push_back(&step);
            changed_.push_back({step.key, step.name});
        }
        journal_.ValueWritten(step, changed);
    }

    void DoAction(const KeyStep& step) {
        RememberMissingKeys(step.key);
        static_cast<void>(RegKey::CreateOrRaise(services_.registry, RegistryRoot::LocalMachine, step.key));
    }

    void DoAction(const KeyRemovalStep& step) {
        // Gone meanwhile is as wanted.
        if (!RegKey::Open(services_.registry, RegistryRoot::LocalMachine, step.key)) return;
        if (!services_.registry.DeleteTree(RegistryRoot::LocalMachine, step.key.Text())) {
            throw AppError(FormatMessageWith(kDeleteKeyFailed, step.key.Text()));
        }
        changed_.push_back({step.key, {}});
        journal_.KeyDeleted(step.key);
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
            throw AppError(FormatMessageWith(kDeleteFileFailed, step.path));
        }
    }

    void PutBack(const ValueStep& step) {
        auto key = RegKey::OpenForWriting(services_.registry, RegistryRoot::LocalMachine, step.key);
        if (step.before) {
            if (!key) key = RegKey::CreateOrRaise(services_.registry, RegistryRoot::LocalMachine, step.key);
            key->Write(step.name, *step.before);
            return;
        }
        if (key) static_cast<void>(key->DeleteValueOrRaise(step.name));
    }

    const PlanServices& services_;
    CommandWaiting waiting_;
    PlanJournal& journal_;
    std::vector<const ValueStep*> done_;
    std::vector<RegistryTarget> changed_;
    std::vector<KeyPath> madeKeys_;
    std::vector<std::wstring> commandsRun_;
    std::vector<std::wstring> failedCommands_;
};

}  // namespace

void ChangePlan::SetValue(const KeyPath& key, std::wstring_view name, platform::RegistryValue data,
                          platform::RegistryStore& registry) {
    steps.push_back({StepFor(steps, key, name, std::move(data), registry), false});
}

void ChangePlan::DeleteValue(const KeyPath& key, std::wstring_view name, platform::RegistryStore& registry) {
    // A value that cannot be removed now and then is no reason to stop.
    steps.push_back({StepFor(steps, key, name, std::nullopt, registry), true});
}

void ChangePlan::MakeKey(const KeyPath& key) {
    // A key that cannot be made is left for a later write to report.
    steps.push_back({KeyStep{key}, true});
}

void ChangePlan::WriteBack(const KeyPath& key, std::wstring_view name, std::optional<platform::RegistryValue> data,
                           platform::RegistryStore& registry) {
    ValueStep step = StepFor(steps, key, name, std::move(data), registry);
    step.makesKeys = false;
    steps.push_back({std::move(step), false});
}

void ChangePlan::RemoveKey(const KeyPath& key) { steps.push_back({KeyRemovalStep{key}, false}); }

void ChangePlan::RunCommand(std::wstring_view command, std::vector<ValueRef> changes) {
    steps.push_back({CommandStep{std::wstring(command), EffectOf(command), std::move(changes)}, false});
}

void ChangePlan::RemoveFile(std::wstring_view path) { steps.push_back({FileStep{std::wstring(path)}, true}); }

void ChangePlan::Note(LeftAlone why, const KeyPath& key, std::wstring_view name) {
    notes.push_back({why, key, std::wstring(name)});
}

void ChangePlan::Append(const ChangePlan& other) {
    steps.insert(steps.end(), other.steps.begin(), other.steps.end());
    notes.insert(notes.end(), other.notes.begin(), other.notes.end());
}

std::vector<ValueRef> ChangePlan::TouchedValues() const {
    // Views into the plan's own steps and the catalogue: they live as long as the plan.
    std::vector<ValueRef> values;
    const auto add = [&values](const ValueRef& touched) {
        const KeyPath key(touched.key);
        const bool known = std::any_of(values.begin(), values.end(),
                                       [&](const ValueRef& value) { return SameValue(key, touched.name, value); });
        if (!known) values.push_back(touched);
    };
    for (const PlanStep& step : steps) {
        if (const auto* value = std::get_if<ValueStep>(&step.action)) add({value->key.Text(), value->name});
        if (const auto* command = std::get_if<CommandStep>(&step.action)) {
            for (const ValueRef& changed : command->changes) add(changed);
        }
    }
    return values;
}

bool ChangePlan::ChangesAnything() const {
    return std::any_of(steps.begin(), steps.end(), [](const PlanStep& step) {
        if (const auto* value = std::get_if<ValueStep>(&step.action)) return value->ChangesData();
        return !std::holds_alternative<KeyStep>(step.action);
    });
}

std::vector<std::wstring> ChangePlan::Commands() const {
    std::vector<std::wstring> commands;
    for (const PlanStep& step : steps) {
        if (const auto* command = std::get_if<CommandStep>(&step.action)) commands.push_back(command->command);
    }
    return commands;
}

std::vector<RegistryTarget> ChangePlan::RegistryTargetsFrom(std::size_t first) const {
    std::vector<RegistryTarget> targets;
    for (std::size_t index = first; index < steps.size(); ++index) {
        if (const auto* value = std::get_if<ValueStep>(&steps[index].action))
            targets.push_back({value->key, value->name});
        if (const auto* removal = std::get_if<KeyRemovalStep>(&steps[index].action))
            targets.push_back({removal->key, {}});
    }
    return targets;
}

PlanOutcome CarryOut(const ChangePlan& plan, const PlanServices& services, CommandWaiting waiting, OnFailure onFailure,
                     PlanJournal& journal) {
    PlanRun run(services, waiting, journal);
    PlanOutcome outcome;
    const auto takeFromRun = [&outcome, &run] {
        outcome.changed = run.Changed();
        outcome.commandsRun = run.CommandsRun();
        outcome.failedCommands = run.FailedCommands();
    };
    for (std::size_t index = 0; index < plan.steps.size(); ++index) {
        const PlanStep& step = plan.steps[index];
        try {
            run.Do(step);
        } catch (const std::exception& error) {
            if (step.failureHarmless) continue;
            outcome.failedStep = index;
            outcome.failure = FatalErrorFrom(error).Message();
            takeFromRun();
            if (onFailure == OnFailure::Undo) run.Undo(outcome);
            return outcome;
        }
    }
    outcome.completed = true;
    takeFromRun();
    return outcome;
}

}  // namespace quillmere::options
