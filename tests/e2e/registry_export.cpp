/*
 * Turns a key under HKLM into canonical text so end-to-end tests can compare registry state.
 * ExportKey checks that the key exists, runs reg.exe export into a temp file, then reads and
 * deletes that file. CanonicalExport loads the exported bytes into an in-memory store, and
 * Describe walks the store, lowercasing and sorting names so that case and enumeration order don't
 * change the result. ImportRegFile and RegFileBytes go the other way, building UTF-16LE .reg text
 * and importing it with reg.exe.
 */
#include "registry_export.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "platform/text_encoding.h"
#include "platform/unique_handle_win32.h"
#include "support/fakes/registry_store_memory.h"
#include "support/reg_file.h"
#include "system_registry.h"

namespace quillmere::e2e {
namespace {

using platform::RegistryRoot;

std::wstring Lowered(std::wstring text) {
    // Each wchar_t is lowered on its own by towlower under the current C locale, so sorting and
    // output ignore case.
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// If GetSystemDirectoryW fails, folder stays empty and the result is just a backslash followed by
// name.
std::wstring SystemTool(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    ::GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

// reg.exe with these arguments, without a console; its exit code once it has ended.
std::optional<DWORD> RunReg(const std::wstring& arguments) {
    const std::wstring program = SystemTool(L"reg.exe");
    // The program is repeated, quoted, as the first token because reg.exe reads its arguments from
    // this whole line; data() supplies the writable buffer that CreateProcessW requires.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &info)) {
        return std::nullopt;
    }
    const platform::UniqueKernelHandle process(info.hProcess);
    const platform::UniqueKernelHandle thread(info.hThread);
    // A wait failure or a timeout after 60 seconds returns nullopt, and the handles then close
    // without ending the process.
    if (::WaitForSingleObject(process.Get(), 60000) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process.Get(), &code);
    return code;
}

// For example, the bytes {0x0A, 0xFF} give "0a,ff".
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) text += ',';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// Writes the key as "[path]" and each value as "name = type:hex", then recurses depth-first into
// every subkey under path plus a backslash.
void Describe(const platform::MemoryRegistryStore& store, const std::wstring& path, std::string& out) {
    out += "[" + ToUtf8(Lowered(path)) + "]\n";
    std::vector<std::wstring> names = store.ValueNames(RegistryRoot::LocalMachine, path);
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return Lowered(a) < Lowered(b); });
    for (const std::wstring& name : names) {
        const auto value = store.GetValue(RegistryRoot::LocalMachine, path, name);
        out += "  \"" + ToUtf8(Lowered(name)) + "\" = " + std::to_string(value->type) + ":" + Hex(value->data) + "\n";
    }
    std::vector<std::wstring> subkeys = store.SubkeyNames(RegistryRoot::LocalMachine, path);
    std::sort(subkeys.begin(), subkeys.end(), [](const auto& a, const auto& b) { return Lowered(a) < Lowered(b); });
    for (const std::wstring& subkey : subkeys) Describe(store, path + L"\\" + subkey, out);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string CanonicalExport(std::string_view regFileBytes, const std::wstring& key) {
    platform::MemoryRegistryStore store;
    try {
        quillmere::testing::LoadRegText(regFileBytes, store);
    } catch (const std::runtime_error& error) {
        ADD_FAILURE() << "unreadable .reg text for " << ToUtf8(key) << ": " << error.what();
        return {};
    }
    // This gives the same marker that ExportKey returns for a missing live key, so both cases
    // compare equal.
    if (!store.KeyExists(RegistryRoot::LocalMachine, key)) return kAbsentKey;
    std::string out;
    Describe(store, key, out);
    return out;
}

std::string ExportKey(const std::wstring& key) {
    // reg.exe says only "not found" for a missing key; asked first, a failing export is a fault.
    if (!KeyExists(key)) return kAbsentKey;
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::filesystem::path file = std::filesystem::path(folder) / L"quillmere-e2e-export.reg";
    // The /y switch overwrites a file left over from an earlier run.
    const std::optional<DWORD> code = RunReg(L"export \"HKLM\\" + key + L"\" \"" + file.wstring() + L"\" /y");
    const std::string bytes = ReadAll(file);
    std::error_code ignored;
    // The file is removed before the result is checked, so a failed export leaves no file behind;
    // removal errors are ignored.
    std::filesystem::remove(file, ignored);
    // A nullopt result also fails here, because it compares unequal to 0.
    if (code != 0u || bytes.empty()) {
        ADD_FAILURE() << "reg export of " << ToUtf8(key) << " failed";
        return {};
    }
    return CanonicalExport(bytes, key);
}

RegistrySnapshot ExportKeys(const std::vector<std::wstring>& keys) {
    RegistrySnapshot snapshot;
    for (const std::wstring& key : keys) snapshot[key] = ExportKey(key);
    return snapshot;
}

// Returns true only when reg.exe started, ended within the wait and exited with 0.
bool ImportRegFile(const std::filesystem::path& file) { return RunReg(L"import \"" + file.wstring() + L"\"") == 0u; }

std::string RegFileBytes(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) text += line + L"\r\n";
    const std::vector<std::uint8_t> bytes = ToUtf16LeBytes(ToUtf16(text));
    // The file is prefixed with the UTF-16LE byte-order mark, and each line ends in CRLF.
    return "\xFF\xFE" + std::string(bytes.begin(), bytes.end());
}

}  // namespace quillmere::e2e
