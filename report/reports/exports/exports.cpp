// The exports of libpranzel.so: C linkage, 32-bit results, no exception leaves them.
#include "report/access/formfactory.h"
#include "report/base/memcheck.h"
#include "report/reports/logging.h"
#include "report/reports/entrypoints.h"
#include "report/reports/pranzel.h"

#include <QLoggingCategory>

#include <exception>


namespace {

template <typename Body>
int32_t guarded(const char *name, Body &&body)
{
    try {
        return body();
    } catch (const std::exception &error) {
        qCCritical(lcReports, "%s: %s", name, error.what());
    } catch (...) {
        qCCritical(lcReports, "%s: unexpected failure", name);
    }
    return PRANZEL_INTERNAL_ERROR;
}

// The record sizes are compared once when the library is loaded; the outcome is not used.
__attribute__((constructor)) void checkSizesAtLoad()
{
    CheckSizeOfMEM();
}

// The form registry and the login procedures live while the library is loaded. A static
// object, so that it goes at unload or exit before the Qt libraries it stands on.
struct AccessUnits {
    AccessUnits() { LoadAccessUnits(); }
    ~AccessUnits() { UnloadAccessUnits(); }
    AccessUnits(const AccessUnits &) = delete;
    AccessUnits &operator=(const AccessUnits &) = delete;
} accessUnits;

QString utf8(const char *text)
{
    return QString::fromUtf8(text ? text : "");
}

} // namespace

PRANZEL_API int32_t InizializzaReport(uintptr_t parent, int32_t)
{
    return guarded("InizializzaReport", [&] { return InitializeReportLibrary(parent); });
}

PRANZEL_API int32_t LanciaReportOttimiz(const char *job, const char *settingsFolder)
{
    return guarded("LanciaReportOttimiz", [&] { return LaunchReport(utf8(job), utf8(settingsFolder)); });
}

PRANZEL_API int32_t LanciaReportOttimizzazione(const char *job)
{
    return guarded("LanciaReportOttimizzazione", [&] { return LaunchReportForJobInMemory(utf8(job)); });
}

PRANZEL_API int32_t ChiudiReport(void)
{
    return guarded("ChiudiReport", [] { return CloseReportLibrary(); });
}
