#pragma once
// What the four exports do, and the state they create and free (one instance per
// loaded library, touched only on the host's user-interface thread). The exports
// themselves (pranzel.h) wrap these so that no exception reaches the host.
#include <QString>

#include <cstdint>

class TMachinesDM;

/// The machine-park data module, from InizializzaReport to ChiudiReport; null outside.
TMachinesDM *MachinesDM();

/// InizializzaReport: 0, or the record kind answered Abort x 100.
int32_t InitializeReportLibrary(uintptr_t parent);
/// LanciaReportOttimiz: the dialog's result, or -1 when there is no job to report.
int32_t LaunchReport(const QString &job, const QString &settingsFolder);
/// LanciaReportOttimizzazione: 1 after Print or Preview, 2 on Cancel, -1 with no job.
int32_t LaunchReportForJobInMemory(const QString &job);
/// ChiudiReport: 0.
int32_t CloseReportLibrary();
