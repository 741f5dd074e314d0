#pragma once
// The exports of libpranzel.so, for host programs (C linkage, 32-bit results).
//
// Call InizializzaReport once, then per job LanciaReportOttimiz (or
// LanciaReportOttimizzazione when the support library already holds the job), and
// ChiudiReport at the end, all on the host's user-interface thread.
#include <stdint.h>

#ifdef __cplusplus
#define PRANZEL_API extern "C" __attribute__((visibility("default")))
#else
#define PRANZEL_API __attribute__((visibility("default")))
#endif

/// Results of the exports.
enum {
    PRANZEL_OK = 1,              ///< the report was printed or previewed
    PRANZEL_CANCEL = 2,          ///< the print dialog was closed without either
    PRANZEL_NO_JOB = -1,         ///< no job in memory, or the job file could not be read
    PRANZEL_INTERNAL_ERROR = -2, ///< an unexpected failure inside the library (logged)
    PRANZEL_STARTUP_ERROR = 100  ///< InizializzaReport: kind x 100 for the record kind the user aborted on
};

/// Owns the library's windows with parent (0: the active window); compares the record
/// sizes, reads the settings and language, builds the machine park. 0, or the start-up
/// error (record kind x 100, at least PRANZEL_STARTUP_ERROR) when the user aborts on a
/// record-size mismatch, or PRANZEL_INTERNAL_ERROR.
PRANZEL_API int32_t InizializzaReport(uintptr_t parent, int32_t reserved);

/// Reports the job in memory, or loads job (UTF-8 path) first; settingsFolder is the
/// folder of the settings file. The print dialog's result, or PRANZEL_NO_JOB.
PRANZEL_API int32_t LanciaReportOttimiz(const char *job, const char *settingsFolder);

/// Opens the print dialog for the job in memory: PRANZEL_OK, PRANZEL_CANCEL or PRANZEL_NO_JOB.
PRANZEL_API int32_t LanciaReportOttimizzazione(const char *job);

/// Frees the machine park and forgets the owner window; 0.
PRANZEL_API int32_t ChiudiReport(void);
