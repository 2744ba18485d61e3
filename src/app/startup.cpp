#include "app/startup.h"

#include <exception>

#include "app/main_form.h"
#include "app/write_test.h"
#include "options/probe.h"
#include "options/registry_paths.h"
#include "platform/app_error.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"
#include "platform/toolkit/application.h"
#include "ui/colour_file.h"

namespace quillmere::app {
namespace {

constexpr wchar_t kMessageCaption[] = L"Quillmere";
constexpr wchar_t kCannotStartMessage[] = L"Запуск программы невозможен! Программа будет закрыта.";
constexpr wchar_t kInstanceMutexSuffix[] = L"OneInstance32.Default";
constexpr wchar_t kLowestWindowsVersion[] = L"6.1";

}  // namespace

std::wstring ClosingMessage(const std::wstring& failure) { return failure + L". Программа будет закрыта."; }

void StartUp::Run() {
    options::AppState& state = form_.State();
    platform::ShellServices& shell = form_.SystemServices().shell;
    toolkit::Application& application = form_.App();

    AdjustFonts();

    state.restartAdvised = 0;
    state.restartSysMainOnExit = 0;
    state.serverEdition = 0;
    state.pageFileState = options::PageFileState::PageFilePresent;
    state.ahciState = options::AhciState::CanEnable;

    form_.CheckBox7.SetTop(form_.CheckBox7.Top() - 1);
    form_.SetActiveControl(&form_.CheckBox3);

    // The silent gates only ask for the end; start-up still runs to its end once.
    if (shell.RunningUnderWow64()) application.Terminate();
    platform::InstanceClaim claim = shell.ClaimSingleInstance(application.Title() + kInstanceMutexSuffix);
    state.instanceMutex = std::move(claim.mutex);
    if (!claim.claimed) application.Terminate();

    if (!CurrentDirectoryIsWritable()) return;
    RunGuardedSteps();
}

void StartUp::AdjustFonts() {
    toolkit::Label* const tenPointLabels[] = {&form_.Label1, &form_.Label2, &form_.Label3, &form_.Label4,
                                              &form_.Label5, &form_.Label6, &form_.Label7, &form_.Label8,
                                              &form_.Label9, &form_.Label10, &form_.Label12};
    for (toolkit::Label* label : tenPointLabels) label->SetFontSizeInPoints(10);
    form_.Label11.SetFontSizeInPoints(9);
    // Labels size themselves to their text, so this uses Label7's width in its new font.
    form_.Label8.SetLeft(form_.Label7.Left() + form_.Label7.Width() + 1);
    form_.Button1.SetFontSizeInPoints(10);
    form_.Button2.SetFontSizeInPoints(10);
    for (toolkit::Memo* memo : {&form_.Memo1, &form_.Memo2, &form_.Memo3}) memo->SetFontSizeInPoints(9);
    for (toolkit::CheckBox* box : form_.OptionControlsView().boxes) box->SetFontSizeInPoints(10);
}

bool StartUp::CurrentDirectoryIsWritable() {
    if (CurrentDirectoryAcceptsFiles(form_.SystemServices().files)) return true;
    form_.App().System().ShowMessageBox(&form_, kCannotStartMessage, kMessageCaption, toolkit::MessageIcon::None);
    form_.App().Terminate();
    return false;
}

void StartUp::RunGuardedSteps() {
    options::AppState& state = form_.State();
    Services& services = form_.SystemServices();
    toolkit::Application& application = form_.App();

    platform::TRegistry registry(services.registry);
    auto openCurrentVersion = [&registry] {
        registry.SetRootKey(platform::RegistryRoot::LocalMachine);
        registry.SetAccess(platform::registry_access::kAllAccess64);
        registry.OpenKeyReadOnly(options::paths::kCurrentVersionKey);
    };

    bool probeCompleted = true;
    try {
        openCurrentVersion();
        const std::wstring version = registry.ReadString(L"CurrentVersion");
        registry.CloseKey();
        state.windowsVersion = version;
        if (CompareOrdinalUtf16(version, kLowestWindowsVersion) < 0) application.Terminate();

        openCurrentVersion();
        const std::wstring installationType = registry.ReadString(L"InstallationType");
        registry.CloseKey();
        if (installationType == L"Server" || installationType == L"server") state.serverEdition = 1;

        if (const auto colour = ui::ReadSavedColour(services.files)) form_.SetColour(*colour);

        options::ProbeContext probe{registry, form_.OptionControlsView(), state, services.shell, services.files};
        probeCompleted = options::RunProbe(probe) == options::ProbeEnd::Completed;
    } catch (const AppError& error) {
        ShowFailure(error.Message());
    } catch (const std::exception& error) {
        ShowFailure(FromUtf8(error.what()));
    }
    registry.CloseKey();
    if (probeCompleted) options::ClearChangeFields(state);
}

void StartUp::ShowFailure(const std::wstring& message) {
    form_.App().System().ShowMessageBox(&form_, ClosingMessage(message), kMessageCaption,
                                        toolkit::MessageIcon::None);
    form_.App().Terminate();
}

}  // namespace quillmere::app
