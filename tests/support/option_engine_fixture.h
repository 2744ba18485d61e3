#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "options/apply_plan.h"
#include "options/option_catalogue.h"
#include "options/option_session.h"
#include "options/probe.h"
#include "support/fakes/file_system_memory.h"
#include "support/fakes/registry_store_memory.h"
#include "support/fakes/shell_services_recording.h"
#include "support/registry_log.h"

namespace quillmere::testing {

// The option engine with its system around it: an in-memory registry whose reads and
// writes are logged, recorded shell calls and in-memory files, Windows "6.1" as start-up
// found it, and the session the window would hold.
class OptionEngineWorld {
public:
    OptionEngineWorld();
    OptionEngineWorld(const OptionEngineWorld&) = delete;
    OptionEngineWorld& operator=(const OptionEngineWorld&) = delete;

    // A Windows 7 PC with IDE controllers: Trim on, hibernation file present, page file
    // configured, Windows' own defaults everywhere, no layout or system-restore values.
    void SeedWindows7();
    // The Trim query's output file, as fsutil leaves it; nullopt: there is none.
    void AnswerTrimQuery(std::optional<std::string> text);
    [[nodiscard]] std::wstring TrimFilePath() const;

    // The Trim query, then the probe with start-up's repairs, as start-up runs them; the
    // session then holds what the probe found. Failures raise.
    options::ProbeResult Probe();
    // The probe's failure message; empty when it did not fail.
    [[nodiscard]] std::wstring ProbeFailure();
    // The window as it opens: probed, logs emptied.
    void OpenWindow();
    // An apply of these ticks, taken into the session. A failure puts the registry back and
    // raises.
    options::ApplyReport Apply(const options::OptionSet& wanted);
    // The ticks as the window shows them after the probe or the last apply.
    [[nodiscard]] options::OptionSet Ticks() const { return session.applied; }
    [[nodiscard]] bool Ticked(options::OptionId id) const { return session.applied.Contains(id); }
    [[nodiscard]] bool Locked(options::OptionId id) const { return session.facts.locked.Contains(id); }
    // Those ticks with one option set or cleared.
    [[nodiscard]] options::OptionSet TicksWith(options::OptionId id, bool ticked) const;

    [[nodiscard]] std::optional<platform::RegistryValue> Value(std::wstring_view path, std::wstring_view name) const;
    // A REG_DWORD's number; nullopt when the value is missing or of another type.
    [[nodiscard]] std::optional<std::uint32_t> Dword(std::wstring_view path, std::wstring_view name) const;
    void Set(std::wstring_view path, std::wstring_view name, platform::RegistryValue value);
    void SetDword(std::wstring_view path, std::wstring_view name, std::uint32_t value);

    // Started commands ("run: " + recorded text, "wait: " + recorded tool) and registry writes
    // (see LoggingRegistryStore), in the order they happened.
    [[nodiscard]] std::vector<std::wstring> Timeline() const;
    [[nodiscard]] std::vector<std::wstring> Commands() const;  // the "run:" and "wait:" entries only
    // Forgets the commands and registry notes so far.
    void ClearLogs();

    platform::MemoryRegistryStore registry;
    LoggingRegistryStore loggedRegistry{registry};
    platform::RecordingShellServices shell;
    platform::MemoryFileSystem files;
    std::wstring windowsVersion = L"6.1";
    bool serverEdition = false;
    options::OptionSession session;

private:
    std::vector<std::pair<std::size_t, std::wstring>> writeMarks_;  // shell calls before, note
};

// Timeline entry of a hidden console command started with exactly these parameters.
std::wstring Started(std::wstring_view parameters);
// Timeline entry of a system tool started and awaited.
std::wstring Awaited(std::wstring_view command);

}  // namespace quillmere::testing
