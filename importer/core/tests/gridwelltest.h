#pragma once
// Fixtures shared by the Gridwell core tests: a fixed locale, the settings store back
// to its defaults and a temporary program folder.
#include "importer/core/rowtexts.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/xnireader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace gridwell {
// An export row's texts in failure messages, as a list.
inline void PrintTo(const RowTexts &texts, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *os << (i ? ", \"" : "\"") << texts.at(i).toString().toStdString() << '"';
    *os << '}';
}
} // namespace gridwell

namespace gridwell::test {

inline QLocale italian()
{
    return QLocale(QLocale::Italian, QLocale::Italy);
}
inline QLocale english()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

/// Fresh store under a locale, defaults in force, program folder in a temporary folder.
class Environment {
public:
    explicit Environment(const QLocale &locale = english())
    {
        settingsStore().clear();
        settingsStore().setLocale(locale);
        ResetSettingsToDefaults();
        setProgramFolder(m_dir.path());
        setCommandLine(QString());
    }
    ~Environment()
    {
        settingsStore().clear();
        setCommandLine(QString());
    }
    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    /// Writes a file in the folder from Latin text (files of the product are 8-bit).
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
        return p;
    }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

/// LoadConfiguration with its refusal's message in reason (empty when it loads).
inline bool loads(const QString &file, ConfigurationState &state, QString &reason)
{
    const sys::Result<void> loaded = LoadConfiguration(file, state);
    reason = loaded.ok() ? QString() : loaded.error().message;
    return loaded.ok();
}

/// Locale parameter name for test rows.
inline std::string localeName(const QLocale &locale)
{
    return locale.language() == QLocale::Italian ? "Italian" : "English";
}

} // namespace gridwell::test
