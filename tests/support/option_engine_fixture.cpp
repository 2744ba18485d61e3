#include "support/option_engine_fixture.h"

#include "options/change_tracking.h"
#include "options/registry_paths.h"
#include "platform/app_error.h"
#include "platform/registry.h"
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

OptionTestForm::OptionTestForm(toolkit::Application& application) : Form(application, L"Form1") {
    for (int number = 1; number <= options::kOptionCount; ++number) {
        boxes.push_back(std::make_unique<toolkit::CheckBox>(*this, L"CheckBox" + std::to_wstring(number)));
    }
    Label11.Hide();
}

options::OptionControls OptionTestForm::View() {
    options::OptionControls view;
    for (std::size_t i = 0; i < view.boxes.size(); ++i) view.boxes[i] = boxes[i].get();
    view.defragLink = &Label4;
    view.pageFileLink = &Label10;
    view.ahciLink = &Label12;
    view.hintMarker = &Label11;
    view.trimOutput = &Memo1;
    view.controllerNames = &Memo3;
    return view;
}

OptionEngineWorld::OptionEngineWorld() : controls(form.View()) {
    state.pageFileState = options::PageFileState::PageFilePresent;
    state.ahciState = options::AhciState::CanEnable;
    state.windowsVersion = L"6.1";
    options::BindChangeTracking(controls, state);
    files.AddDirectory(L"C:\\Program Files\\Quillmere");
    loggedRegistry.onWrite = [this](const std::wstring& note) {
        writeMarks_.emplace_back(shell.Calls().size(), note);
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
    shell.SetCommandToEndHook([this, output = *text](std::wstring_view) { files.AddTextFile(TrimFilePath(), output); });
}

std::wstring OptionEngineWorld::TrimFilePath() const { return L"C:\\Program Files\\Quillmere\\trim.txt"; }

options::ProbeEnd OptionEngineWorld::Probe() {
    platform::TRegistry accessor(loggedRegistry);
    options::ProbeContext context{accessor, controls, state, shell, files};
    return options::RunProbe(context);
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
    options::ClearChangeFields(state);
    ClearLogs();
}

options::ApplyOutcome OptionEngineWorld::Apply() {
    options::ApplyContext context{loggedRegistry, controls, state, shell, files};
    return options::ApplyChanges(context);
}

std::optional<platform::RegistryValue> OptionEngineWorld::Value(std::wstring_view path,
                                                                std::wstring_view name) const {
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
        if (call.kind == platform::ShellCallKind::CommandToEnd) timeline.push_back(kWaitPrefix + call.text);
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
    loggedRegistry.ClearWrites();
}

std::wstring Started(std::wstring_view parameters) { return kRunPrefix + std::wstring(parameters); }

std::wstring Awaited(std::wstring_view command) { return kWaitPrefix + std::wstring(command); }

}  // namespace quillmere::testing
