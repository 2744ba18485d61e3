#include "run/start_run.h"

#include <exception>

#include "options/probe.h"
#include "options/startup_repairs.h"
#include "options/trim_query.h"
#include "platform/app_error.h"
#include "run/backup_of_apply.h"

namespace quillmere::run {

StartOutcome StartRun(const RunServices& services, const RunFace& face,
                      const std::function<void(const platform::SystemDiskKind&)>& whileQueryRuns) {
    try {
        PassedGates passed;
        if (auto refusal = PassStartGates(services, face.face, passed)) return *std::move(refusal);
        face.journal.WindowsFound(passed.edition);
        if (face.Needs().backupFolderWritableAtStart && !BackupFolderAcceptsFiles(services)) {
            return Refusal{RefusalCause::BackupFolderNotWritable, BackupFolder(services.shell)};
        }

        // The query takes a while: the face does its own work meanwhile.
        options::TrimQuery trimQuery(services.shell, services.files);
        const platform::SystemDiskKind disk = services.disk.Query();
        if (whileQueryRuns) whileQueryRuns(disk);
        const options::ProbeInputs inputs =
            options::ProbeInputsFor(passed.edition.version, passed.edition.server, services.shell, trimQuery);
        face.journal.TrimAnswered(inputs.trimAnswer);

        StartedRun started{std::move(passed.instanceMutex),
                           {passed.edition,
                            inputs.windowsDirectory,
                            disk,
                            options::AdviceContextFor(passed.edition.version, passed.edition.build, disk,
                                                      services.power.BatteryPresent()),
                            {},
                            {}}};
        // Before the first write.
        started.state.snapshot = TakeBackupSnapshot(services.registry);
        const options::ProbeResult probe =
            options::ProbeAndRepair(services.files, inputs, {services.ForPlans(), face.Waiting(), face.journal});
        started.state.session.facts = probe.facts;
        started.state.session.applied = probe.ticks;
        return started;
    } catch (const std::exception& error) {
        return RunFailure{FatalErrorFrom(error).Message()};
    }
}

void ReadSystemAgain(RunState& state, const RunServices& services) {
    options::TrimQuery trimQuery(services.shell, services.files);
    const options::ProbeInputs inputs =
        options::ProbeInputsFor(state.edition.version, state.edition.server, services.shell, trimQuery);
    options::ProbeResult probe = options::ReadSystemState(services.registry, services.files, inputs);
    options::ReadOptionTicks(services.registry, probe);
    state.session.facts = probe.facts;
    state.session.applied = probe.ticks;
    // What was armed refers to the system as it was.
    state.session.armed = {};
}

}  // namespace quillmere::run
