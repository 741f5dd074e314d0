#pragma once
// The report library loaded at run time, with its four exports found by name.
#include <QString>

#include <cstdint>

namespace host {

/// Results the exports give to their host.
enum ReportResult : int32_t {
    ResultOk = 1,       ///< Print or Preview was done
    ResultCancel = 2,   ///< the dialog was closed without printing
    ResultNoJob = -1,   ///< no job in memory, or the job file could not be read
};

/// Owns a dlopen handle of libpranzel.so; closes it when destroyed.
class PranzelLibrary {
public:
    using InitFn = int32_t (*)(uintptr_t parent, int32_t reserved);
    using LaunchFn = int32_t (*)(const char *job, const char *settingsFolder);
    using LaunchJobFn = int32_t (*)(const char *job);
    using CloseFn = int32_t (*)();

    PranzelLibrary() = default;
    ~PranzelLibrary();
    PranzelLibrary(const PranzelLibrary &) = delete;
    PranzelLibrary &operator=(const PranzelLibrary &) = delete;

    /// Loads the library and resolves its exports; false with errorString() on failure.
    bool load(const QString &path);
    bool isLoaded() const { return m_handle != nullptr; }
    QString errorString() const { return m_error; }

    int32_t InizializzaReport(uintptr_t parent, int32_t reserved = 0) const { return m_init(parent, reserved); }
    int32_t LanciaReportOttimiz(const QString &job, const QString &settingsFolder) const;
    int32_t LanciaReportOttimizzazione(const QString &job) const;
    int32_t ChiudiReport() const { return m_close(); }

    /// Where the library is looked for when no path is given: beside the program, then ../lib.
    static QString defaultPath();

private:
    void *m_handle = nullptr;
    InitFn m_init = nullptr;
    LaunchFn m_launch = nullptr;
    LaunchJobFn m_launchJob = nullptr;
    CloseFn m_close = nullptr;
    QString m_error;
};

} // namespace host
