#include "app/exit_flow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quillmere::app {
namespace {

using options::AppState;
using Field = std::int32_t AppState::*;

struct DecisionCase {
    const char* name;
    std::int32_t restartAdvised;
    std::vector<Field> setFields;
    bool asks;
};

TEST(RestartQuestion, FollowsTheDecisionTable) {
    const DecisionCase cases[] = {
        {"no apply", 0, {}, false},
        {"no apply, changes pending", 0, {&AppState::superfetchChanged, &AppState::ahciRequested}, false},
        {"applied, nothing changed", 1, {}, false},
        {"superfetch", 1, {&AppState::superfetchChanged}, true},
        {"prefetcher", 1, {&AppState::prefetcherChanged}, true},
        {"trim switched on", 1, {&AppState::trimChanged}, true},
        {"kernel in memory", 1, {&AppState::kernelInMemoryChanged}, true},
        {"file-system cache", 1, {&AppState::largeCacheChanged}, true},
        {"8.3 names", 1, {&AppState::shortNamesChanged}, true},
        {"search indexing", 1, {&AppState::searchIndexingChanged}, true},
        {"ntfs memory", 1, {&AppState::ntfsMemoryChanged}, true},
        {"page-file clearing", 1, {&AppState::pageFileClearChanged}, true},
        {"page-file removal", 1, {&AppState::pageFileRemovalRequested}, true},
        {"ahci", 1, {&AppState::ahciRequested}, true},
        {"boot defrag, value absent", 1, {&AppState::bootDefragChanged}, false},
        {"boot defrag, value present", 1, {&AppState::bootDefragChanged, &AppState::bootOptimizeValuePresent}, true},
        {"layout.ini, value absent", 1, {&AppState::layoutIniChanged}, false},
        {"layout.ini, value present", 1, {&AppState::layoutIniChanged, &AppState::autoLayoutValuePresent}, true},
        {"both value-dependent, values absent", 1, {&AppState::layoutIniChanged, &AppState::bootDefragChanged}, false},
        {"value present without its change", 1, {&AppState::bootOptimizeValuePresent}, false},
        {"hibernation never counts", 1, {&AppState::hibernationChanged}, false},
        {"system protection never counts", 1, {&AppState::systemRestoreChanged}, false},
        {"defrag service never counts", 1, {&AppState::defragServiceChanged}, false},
        {"user change alone", 1, {&AppState::userChangedOptions}, false},
    };
    for (const auto& c : cases) {
        AppState state;
        state.restartAdvised = c.restartAdvised;
        for (const Field field : c.setFields) state.*field = 1;
        EXPECT_EQ(RestartQuestionWanted(state), c.asks) << c.name;
    }
}

}  // namespace
}  // namespace quillmere::app
