#include "profile_expectations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "system_registry.h"

namespace quillmere::e2e {

void ExpectControls(const WindowDriver& window, const std::vector<ControlExpectation>& expected) {
    for (const ControlExpectation& expectation : expected) {
        const std::optional<ControlView> control = window.FindControl(expectation.caption);
        const std::string name = testing::PrintToString(std::wstring(expectation.caption));
        if (!control) {
            ADD_FAILURE() << "missing: " << name;
            continue;
        }
        const bool box = _wcsicmp(control->className.c_str(), L"Button") == 0;
        if (box) {
            EXPECT_EQ(control->checked, expectation.checked) << "ticked: " << name;
        }
        EXPECT_EQ(control->enabled, expectation.enabled) << "enabled: " << name;
    }
}

void ExpectValues(const std::vector<ExpectedValue>& expected) {
    for (const ExpectedValue& value : expected) {
        const std::string name = testing::PrintToString(std::wstring(value.key) + L"\\" + value.name);
        if (value.text != nullptr) {
            EXPECT_EQ(ReadString(value.key, value.name), std::wstring(value.text)) << name;
        } else {
            EXPECT_EQ(ReadDword(value.key, value.name), value.number) << name;
        }
    }
}

namespace windows7 {

using namespace captions;

const std::vector<const wchar_t*>& BoxesToTick() {
    static const std::vector<const wchar_t*> boxes = {kSuperfetch, kPrefetcher,    kKernel,     kSearch,
                                                      kFileCache,  kLayoutIni,     kBootDefrag, kHibernation,
                                                      kShortNames, kDefragService, kNtfsMemory};
    return boxes;
}

std::vector<std::wstring> CommandsOfTicks() {
    return {
        L"powercfg /h off",
        L"sc stop SysMain",
        L"sc config SysMain start= disabled",
        L"sc stop defragsvc",
        L"sc config defragsvc start= disabled",
    };
}

const std::vector<ExpectedValue>& ValuesOfTicks() {
    static const std::vector<ExpectedValue> values = {
        {keys::kSearch, L"Start", 4},
        {keys::kOptimalLayout, L"EnableAutoLayout", 0},
        {keys::kBootOptimize, L"Enable", 0, L"N"},
        {keys::kMemoryManagement, L"LargeSystemCache", 1},
        {keys::kMemoryManagement, L"DisablePagingExecutive", 1},
        {keys::kMemoryManagement, L"ClearPageFileAtShutdown", 0},
        {keys::kPrefetchParameters, L"EnableSuperfetch", 0},
        {keys::kPrefetchParameters, L"EnablePrefetcher", 0},
        {keys::kFileSystem, L"NtfsDisable8dot3NameCreation", 1},
        {keys::kFileSystem, L"NtfsMemoryUsage", 2},
    };
    return values;
}

}  // namespace windows7

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::wstring TrimQueryCommand() { return L"fsutil behavior query DisableDeleteNotify"; }

}  // namespace quillmere::e2e
