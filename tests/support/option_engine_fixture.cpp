#include "support/option_engine_fixture.h"

#include "options/registry_paths.h"
#include "options/startup_repairs.h"
#include "options/trim_query.h"
#include "platform/app_error.h"
#include "platform/registry_values.h"
#include "support/windows7_machine.h"

namespace quillmere::testing {
namespace {

using platform::RegistryRoot;
namespace values = platform::registry_values;
namespace paths = options::paths;

constexpr wchar_t kRunPrefix[] = L"run: ";
constexpr wchar_t kWaitPrefix[] = L"wait: ";

}  // namespace

OptionEngineWorld::OptionEngineWorld() {
    session.facts.windowsVersion = windowsVersion;
    files.AddDirectory(L"C:\\Program Files\\Quillmere");
    loggedRegistry.onNote = [this](const std::wstring& note) {
        if (!IsReadNote(note)) writeMarks_.emplace_back(shell.Calls().size(), note);
    };
}

void OptionEngineWorld::SeedWindows7() {
    SeedWindows7Machine(registry, files);
    AnswerTrimQuery("DisableDeleteNotify = 0\r\n");
}

void OptionEngineWorld::AnswerTrimQuery(std::optional<std::string> text) {
    if (!text) {
        shell.SetCommandToEndHook(nullptr);
        return;
    }
    shell.SetCommandToEndHook([this, output = *text](std::wstring_view) {
        files.AddTextFile(TrimFilePath(), output);
        return true;
    });
}

std::wstring OptionEngineWorld::TrimFilePath() const { return L"C:\\Program Files\\Quillmere\\trim.txt"; }

options::ProbeResult OptionEngineWorld::Probe() {
    options::TrimQuery trimQuery(shell, files);
    const options::ProbeInputs inputs{windowsVersion, serverEdition, shell.WindowsDirectory(),
                                      options::WmicAvailable(shell), trimQuery.Answer()};
    options::PlanJournal journal;
    const options::ProbeResult probe = options::ProbeAndRepair(
        files, inputs, {{loggedRegistry, shell, files}, options::CommandWaiting::Started, journal});
    session = options::OptionSession{};
    session.facts = probe.facts;
    session.applied = probe.ticks;
    return probe;
}

std::wstring OptionEngineWorld::ProbeFailure() {
    try {
        static_cast<void>(Probe());
    } catch (const AppError& error) {
        return error.Message();
    }
    return {};
}

void OptionEngineWorld::OpenWindow() {
    static_cast<void>(Probe());
    ClearLogs();
}

options::ApplyReport OptionEngineWorld::Apply(const options::OptionSet& wanted) {
    const options::ApplyPlan plan = options::PlanApply(session, wanted, loggedRegistry, shell.WindowsDirectory());
    options::PlanJournal journal;
    const options::PlanOutcome outcome = options::CarryOut(plan.changes, {loggedRegistry, shell, files},
                                                           options::CommandWaiting::Started, options::OnFailure::Undo,
                                                           journal);
    if (!outcome.completed) throw AppError(outcome.failure);
    options::RecordApply(session, plan.report);
    return plan.report;
}

options::OptionSet OptionEngineWorld::TicksWith(options::OptionId id, bool ticked) const {
    options::OptionSet ticks = Ticks();
    ticks.Set(id, ticked);
    return ticks;
}

std::optional<platform::RegistryValue> OptionEngineWorld::Value(std::wstring_view path, std::wstring_view name) const {
    if (!path.empty() && path.front() == L'\\') path.remove_prefix(1);
    return registry.GetValue(RegistryRoot::LocalMachine, path, name);
}

std::optional<std::uint32_t> OptionEngineWorld::Dword(std::wstring_view path, std::wstring_view name) const {
    const auto value = Value(path, name);
    if (!value || value->type != platform::registry_type::kDword || value->data.size() != 4) return std::nullopt;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < 4; ++i) number |= static_cast<std::uint32_t>(value->data[i]) << (8 * i);
    return number;
}

void OptionEngineWorld::Set(std::wstring_view path, std::wstring_view name, platform::RegistryValue value) {
    if (!path.empty() && path.front() == L'\\') path.remove_prefix(1);
    registry.SetValue(RegistryRoot::LocalMachine, path, name, std::move(value));
}

void OptionEngineWorld::SetDword(std::wstring_view path, std::wstring_view name, std::uint32_t value) {
    Set(path, name, values::Dword(value));
}

std::vector<std::wstring> OptionEngineWorld::Timeline() const {
    std::vector<std::wstring> timeline;
    const auto& calls = shell.Calls();
    auto mark = writeMarks_.begin();
    for (std::size_t i = 0; i <= calls.size(); ++i) {
        while (mark != writeMarks_.end() && mark->first == i) timeline.push_back((mark++)->second);
        if (i == calls.size()) break;
        const auto& call = calls[i];
        if (call.kind == platform::ShellCallKind::HiddenCommand) timeline.push_back(kRunPrefix + call.text);
        if (call.kind == platform::ShellCallKind::SystemTool) timeline.push_back(kWaitPrefix + call.text);
    }
    return timeline;
}

std::vector<std::wstring> OptionEngineWorld::Commands() const {
    std::vector<std::wstring> commands;
    for (const std::wstring& entry : Timeline()) {
        if (entry.starts_with(kRunPrefix) || entry.starts_with(kWaitPrefix)) commands.push_back(entry);
    }
    return commands;
}

void OptionEngineWorld::ClearLogs() {
    shell.ClearCalls();
    writeMarks_.clear();
    loggedRegistry.Clear();
}

std::wstring Started(std::wstring_view parameters) { return kRunPrefix + std::wstring(parameters); }

std::wstring Awaited(std::wstring_view command) { return kWaitPrefix + std::wstring(command); }

}  // namespace quillmere::testing
