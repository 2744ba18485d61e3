#include "app/exit_flow.h"

namespace quillmere::app {

void StartExitCommands(const options::AppState& state, const toolkit::Label& pageFileLink,
                       platform::ShellServices& shell) {
    if (state.restartSysMainOnExit == 1) shell.RunHiddenCommand(L"/c sc start SysMain");
    if (state.pageFileState == options::PageFileState::RemovalPending && !pageFileLink.Enabled()) {
        shell.RunHiddenCommand(L"/c wmic pagefileset delete");
    }
}

bool RestartQuestionWanted(const options::AppState& state) {
    if (state.restartAdvised == 0) return false;
    // Hibernation, system protection and the defragmentation service never count.
    const bool restartWorthy = state.superfetchChanged == 1 || state.prefetcherChanged == 1 ||
                               state.trimChanged == 1 || state.kernelInMemoryChanged == 1 ||
                               state.largeCacheChanged == 1 || state.shortNamesChanged == 1 ||
                               state.searchIndexingChanged == 1 || state.ntfsMemoryChanged == 1 ||
                               state.pageFileClearChanged == 1 || state.pageFileRemovalRequested == 1 ||
                               state.ahciRequested == 1;
    // A click on a box whose value did not exist counts once an apply has written the value.
    const bool bootDefragCounts = state.bootDefragChanged == 1 && state.bootOptimizeValuePresent == 1;
    const bool layoutIniCounts = state.layoutIniChanged == 1 && state.autoLayoutValuePresent == 1;
    return restartWorthy || bootDefragCounts || layoutIniCounts;
}

}  // namespace quillmere::app
