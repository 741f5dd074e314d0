#pragma once
// Resource libraries loaded by file name.
#include <QStringList>

#include <memory>

/// The loaded resource libraries: handles and names at the same positions.
class TResourceManager {
public:
    TResourceManager();
    /// Releases every loaded library.
    ~TResourceManager();
    TResourceManager(const TResourceManager &) = delete;
    TResourceManager &operator=(const TResourceManager &) = delete;

    /// Loads AddBackslash(folder) + name; false when it cannot be loaded.
    bool LoadModule(const QString &name, const QString &folder);
    /// The handle recorded for name (ignoring case); null when not loaded.
    void *ModuleOf(const QString &name) const;
    /// ModuleOf(Current); null when no current library is set.
    void *CurrentModule() const;

    QStringList Names;
    QString Current;

private:
    QList<void *> m_handles;
};

/// The one manager, made by LoadResourceDLL.
extern std::unique_ptr<TResourceManager> gResourceManager;

/// Loads the builder's resource library from the support library's settings folder +
/// "ResCostr/"; a missing file shows "Error: Resource file "name" not found." and
/// gives false. A name with a folder in it ("../x.so") is refused with a message.
bool LoadResourceDLL();
/// Frees gResourceManager.
void FreeResourceManager();
