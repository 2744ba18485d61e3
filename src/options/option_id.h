#pragma once

#include <array>
#include <cstddef>

namespace quillmere::options {

// The fourteen options, numbered after the check boxes of the original window's design.
enum class OptionId : int {
    DisableSuperfetch = 1,
    DisablePrefetcher = 2,
    EnableTrim = 3,
    KeepKernelInMemory = 4,
    DisableSystemRestore = 5,
    DisableSearchIndexing = 6,
    EnlargeFileCache = 7,
    DisableLayoutIni = 8,
    DisableBootDefrag = 9,
    DisableHibernation = 10,
    DisableShortNames = 11,
    DisableDefragService = 12,
    RaiseNtfsMemoryLimit = 13,
    KeepPageFileAtShutdown = 14,
};

inline constexpr int kOptionCount = 14;

constexpr int Number(OptionId id) { return static_cast<int>(id); }
constexpr std::size_t Index(OptionId id) { return static_cast<std::size_t>(Number(id) - 1); }

// Every option in number order.
inline constexpr std::array<OptionId, kOptionCount> kAllOptions = {
    OptionId::DisableSuperfetch,    OptionId::DisablePrefetcher,      OptionId::EnableTrim,
    OptionId::KeepKernelInMemory,   OptionId::DisableSystemRestore,   OptionId::DisableSearchIndexing,
    OptionId::EnlargeFileCache,     OptionId::DisableLayoutIni,       OptionId::DisableBootDefrag,
    OptionId::DisableHibernation,   OptionId::DisableShortNames,      OptionId::DisableDefragService,
    OptionId::RaiseNtfsMemoryLimit, OptionId::KeepPageFileAtShutdown,
};

}  // namespace quillmere::options
