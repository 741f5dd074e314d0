/*
 * Loads the report library with dlopen and resolves its four exports by name. The handle is kept
 * only when every export is found; otherwise the library is closed again and every function
 * pointer is reset. The wrappers pass QString arguments to the exports as UTF-8 text.
 */
#include "platform/host/pranzellibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace host {

PranzelLibrary::~PranzelLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

bool PranzelLibrary::load(const QString &path)
{
    // Refuses a second load, so the handle already held is neither replaced nor leaked.
    if (m_handle) {
        m_error = QStringLiteral("the report library is already loaded");
        return false;
    }
    // Kept in memory after dlclose: objects the library made may outlive the handle
    // (the application object deletes its children last).
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        m_error = QStringLiteral("cannot load %1: %2").arg(path, QString::fromLocal8Bit(dlerror()));
        return false;
    }
    auto find = [&](const char *name) -> void * {
        void *symbol = dlsym(handle, name);
        // Records only the first missing export. The rest are still looked up, but their names are
        // not reported.
        if (!symbol && m_error.isEmpty())
            m_error = QStringLiteral("%1 has no export %2").arg(path, QString::fromLatin1(name));
        return symbol;
    };
    // Cleared before the lookups, because find records a name only while the text is empty.
    m_error.clear();
    m_init = reinterpret_cast<InitFn>(find("InizializzaReport"));
    m_launch = reinterpret_cast<LaunchFn>(find("LanciaReportOttimiz"));
    m_launchJob = reinterpret_cast<LaunchJobFn>(find("LanciaReportOttimizzazione"));
    m_close = reinterpret_cast<CloseFn>(find("ChiudiReport"));
    // Any missing export leaves isLoaded() false and all pointers null.
    if (!m_error.isEmpty()) {
        dlclose(handle);
        m_init = nullptr;
        m_launch = nullptr;
        m_launchJob = nullptr;
        m_close = nullptr;
        return false;
    }
    m_handle = handle;
    return true;
}

int32_t PranzelLibrary::LanciaReportOttimiz(const QString &job, const QString &settingsFolder) const
{
    // The UTF-8 buffers are temporaries that live until the export returns.
    return m_launch(job.toUtf8().constData(), settingsFolder.toUtf8().constData());
}

int32_t PranzelLibrary::LanciaReportOttimizzazione(const QString &job) const
{
    return m_launchJob(job.toUtf8().constData());
}

QString PranzelLibrary::defaultPath()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QStringLiteral("libpranzel.so"));
    if (QFileInfo::exists(beside))
        return beside;
    // Returned even when no library exists there; load then reports the failure.
    return QDir::cleanPath(programDir.filePath(QStringLiteral("../lib/libpranzel.so")));
}

} // namespace host
