#pragma once
// The design-time settings branch ("Software\Velmora\Development\DesignTime"): an INI
// file in the user's configuration folder, created when missing.
#include <QString>

namespace sys {

/// Reads values of the design-time branch. A missing value reads as empty.
class DesignTimeKey {
public:
    /// The branch in its default place: <user config>/Velmora/Development/DesignTime.ini.
    DesignTimeKey();
    /// The branch kept in the INI file at path (tests).
    explicit DesignTimeKey(const QString &path);

    /// The file that holds the branch.
    const QString &path() const { return m_path; }
    /// false when the file could not be created.
    bool isOpen() const { return m_open; }
    QString value(const QString &name) const;
    void setValue(const QString &name, const QString &value);

private:
    QString m_path;
    bool m_open = false;
};

} // namespace sys
