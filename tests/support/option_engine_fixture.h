#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "options/app_state.h"
#include "options/apply_engine.h"
#include "options/option_catalogue.h"
#include "options/option_controls.h"
#include "options/probe.h"
#include "platform/file_system_memory.h"
#include "platform/registry_store_memory.h"
#include "platform/shell_services_recording.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/check_box.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/memo.h"
#include "support/fake_window_system.h"
#include "support/registry_write_log.h"

namespace quillmere::testing {

// Just the controls the option engine works on, named as on the main window.
class OptionTestForm final : public toolkit::Form {
public:
    explicit OptionTestForm(toolkit::Application& application);

    options::OptionControls View();

    std::vector<std::unique_ptr<toolkit::CheckBox>> boxes;  // CheckBox1 to CheckBox14
    toolkit::Label Label4{*this, L"Label4"};
    toolkit::Label Label10{*this, L"Label10"};
    toolkit::Label Label11{*this, L"Label11"};
    toolkit::Label Label12{*this, L"Label12"};
    toolkit::Memo Memo1{*this, L"Memo1"};
    toolkit::Memo Memo3{*this, L"Memo3"};
};

// The option engine with its system around it: the form above with change tracking bound,
// the state as start-up leaves it (page file present, AHCI switch possible, Windows "6.1"),
// an in-memory registry whose writes are logged, recorded shell calls and in-memory files.
class OptionEngineWorld {
public:
    OptionEngineWorld();
    OptionEngineWorld(const OptionEngineWorld&) = delete;
    OptionEngineWorld& operator=(const OptionEngineWorld&) = delete;

    // A Windows 7 PC with IDE controllers: Trim on, hibernation file present, page file
    // configured, Windows' own defaults everywhere, no layout or system-restore values.
    void SeedWindows7();
    // The Trim query's output file, as its console writes it; nullopt: it writes none.
    void AnswerTrimQuery(std::optional<std::string> text);
    [[nodiscard]] std::wstring TrimFilePath() const;

    // The probe on a fresh accessor, as start-up runs it. Failures raise.
    options::ProbeEnd Probe();
    // The probe's failure message; empty when it did not fail.
    [[nodiscard]] std::wstring ProbeFailure();
    // The window as it opens: probed, change fields cleared, logs emptied.
    void OpenWindow();
    options::ApplyOutcome Apply();

    toolkit::CheckBox& Box(options::OptionId id) { return controls.Box(id); }
    [[nodiscard]] std::optional<platform::RegistryValue> Value(std::wstring_view path, std::wstring_view name) const;
    // A REG_DWORD's number; nullopt when the value is missing or of another type.
    [[nodiscard]] std::optional<std::uint32_t> Dword(std::wstring_view path, std::wstring_view name) const;
    void Set(std::wstring_view path, std::wstring_view name, platform::RegistryValue value);
    void SetDword(std::wstring_view path, std::wstring_view name, std::uint32_t value);

    // Started commands ("run: " + recorded text, "wait: " + command) and registry notes
    // (see WriteLoggingRegistryStore), in the order they happened.
    [[nodiscard]] std::vector<std::wstring> Timeline() const;
    [[nodiscard]] std::vector<std::wstring> Commands() const;  // the "run:" and "wait:" entries only
    // Forgets the commands and registry writes so far.
    void ClearLogs();

    FakeWindowSystem windows;
    toolkit::Application application{windows};
    OptionTestForm form{application};
    options::AppState state;
    platform::MemoryRegistryStore registry;
    WriteLoggingRegistryStore loggedRegistry{registry};
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    options::OptionControls controls;

private:
    std::vector<std::pair<std::size_t, std::wstring>> writeMarks_;  // shell calls before, note
};

// Timeline entry of a hidden console command started with exactly these parameters.
std::wstring Started(std::wstring_view parameters);
// Timeline entry of a command run to its end.
std::wstring Awaited(std::wstring_view command);

}  // namespace quillmere::testing
