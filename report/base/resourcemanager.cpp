/*
 * Loads resource libraries with dlopen and finds them again by name. LoadResourceDLL creates the
 * global manager and reads the library name from the "GenGen"/"ResCostrFile" option. It refuses a
 * name that contains a folder, checks that the file exists under the settings folder plus
 * "ResCostr/", then loads it and makes it current. LoadModule appends each handle and its name at
 * the same index, which is how ModuleOf maps a name back to a handle. FreeResourceManager destroys
 * the manager, and its destructor closes every recorded handle.
 */
#include "report/base/resourcemanager.h"
#include "report/base/logging.h"

#include "report/base/xelstrutils.h"

#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"
#include "platform/system/prompt.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <dlfcn.h>


// Null until LoadResourceDLL runs, and null again after FreeResourceManager. Assigning a new
// manager destroys the old one, which closes that manager's libraries.
std::unique_ptr<TResourceManager> gResourceManager;

namespace {

// The builder's resource library, as the installation names it in Corlith's options.
QString builderLibraryName()
{
    CorlithSetup *opts = GetOpzioniSETUP();
    CorlithSection *sec = SrcSectionSETUP(opts, "GenGen");
    // Trimming makes a value of only blanks count as empty, so it also falls back to the default
    // name.
    QString name = corlith::text([sec](char *b, int32_t n) {
        return ReadStringSETUP(sec, "GenGen", "ResCostrFile", b, n);
    }).trimmed();
    DelAllSETUP(opts);
    // The default name is the one the missing-file test expects in its message.
    return name.isEmpty() ? QStringLiteral("libResCostr.so") : name;
}

} // namespace

TResourceManager::TResourceManager() = default;

TResourceManager::~TResourceManager()
{
    for (void *h : m_handles)
        dlclose(h);
}

bool TResourceManager::LoadModule(const QString &name, const QString &folder)
{
    const QString path = AddBackslash(folder) + name;
    // RTLD_NOW resolves all symbols at load time, so a library with unresolved symbols fails here
    // rather than at first use. RTLD_LOCAL keeps its symbols from resolving later libraries.
    void *h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    // On failure nothing is appended, so Names and m_handles stay the same length.
    if (!h) {
        qCWarning(lcBase) << "cannot load" << path << dlerror();
        return false;
    }
    // Name and handle are appended together so index i means the same library in both lists.
    // Loading a name twice adds a second entry, and ModuleOf returns the first.
    Names.append(name);
    m_handles.append(h);
    return true;
}

void *TResourceManager::ModuleOf(const QString &name) const
{
    // Linear, case-insensitive search, so "LIBRESCOSTR.SO" finds "libResCostr.so"; the first match
    // wins.
    for (qsizetype i = 0; i < Names.size(); ++i) {
        if (Names[i].compare(name, Qt::CaseInsensitive) == 0)
            return m_handles[i];
    }
    return nullptr;
}

void *TResourceManager::CurrentModule() const
{
    return Current.isEmpty() ? nullptr : ModuleOf(Current);
}

bool LoadResourceDLL()
{
    // The manager is created before any check, so even a failed call leaves a non-null manager
    // with no libraries and an empty Current.
    gResourceManager = std::make_unique<TResourceManager>();
    const QString folder = AddBackslash(corlith::text([](char *b, int32_t n) { return GetIniPathSETUP(b, n); }))
                           + QStringLiteral("ResCostr/");
    const QString name = builderLibraryName();
    // The name comes from a settings file: a path in it could load any library.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == QLatin1String("..")) {
        qCWarning(lcBase).noquote() << "ResCostrFile" << name << "is no plain file name: not loaded";
        sys::showMessage(sys::PromptKind::Error, QString(),
                         QStringLiteral("Error: Resource file \"%1\" is not a plain file name.").arg(name));
        return false;
    }
    // A present file that dlopen rejects is only logged by LoadModule; a missing file shows a
    // message here.
    if (!QFileInfo::exists(folder + name)) {
        sys::showMessage(sys::PromptKind::Information, QString(),
                         QStringLiteral("Error: Resource file \"%1\" not found.").arg(name));
        return false;
    }
    // Current is set whatever LoadModule returns; if dlopen failed, CurrentModule finds no
    // matching name and gives null.
    gResourceManager->LoadModule(name, folder);
    gResourceManager->Current = name;
    return true;
}

void FreeResourceManager()
{
    // Resetting runs the destructor, which closes the handles, and leaves gResourceManager null.
    gResourceManager.reset();
}
