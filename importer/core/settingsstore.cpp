/*
 * Keeps the process-wide settings in one store, reached through settingsStore(). Each text setting
 * goes through access, so the no-change marker reads a setting, the empty text picks its default,
 * and any other text is stored as given. The locale's decimal and grouping characters are worked
 * out on first use and cached. setLocale empties those caches, so the next read works them out
 * again for the new locale.
 */
#include "importer/core/settingsstore.h"

namespace gridwell {

QString SettingsStore::access(QString &slot, const QString &value, const QString &fallback)
{
    // The marker leaves slot untouched, so the call only reads it.
    if (value != kNoChangeMarker)
        slot = value.isEmpty() ? fallback : value;
    return slot;
}

QString SettingsStore::LengthSeparator(const QString &value)
{
    return access(m_lengthSeparator, value, QStringLiteral("+"));
}

QString SettingsStore::DataSeparator(const QString &value)
{
    return access(m_dataSeparator, value, QStringLiteral("|"));
}

QString SettingsStore::OutputDecimalSeparator(const QString &value)
{
    // The locale is asked only when value is empty; any other fallback goes unused because a
    // non-empty value is stored as given.
    return access(m_outputDecimal, value, value.isEmpty() ? LocaleDecimalSeparator() : QString());
}

QString SettingsStore::OutputThousandSeparator(const QString &value)
{
    return access(m_outputThousand, value, value.isEmpty() ? LocaleThousandSeparator() : QString());
}

QString SettingsStore::ValuesDecimalSeparator(const QString &value)
{
    return access(m_valuesDecimal, value, value.isEmpty() ? LocaleDecimalSeparator() : QString());
}

QString SettingsStore::ValuesThousandSeparator(const QString &value)
{
    return access(m_valuesThousand, value, value.isEmpty() ? LocaleThousandSeparator() : QString());
}

QString SettingsStore::LastSentinelKey(const QString &value)
{
    return access(m_sentinelKey, value, QString());
}

bool SettingsStore::UnivocalKeySwitch(const QString &value)
{
    // Both the empty text and exactly "YES" give true; "yes" or "NO" give false.
    if (value != kNoChangeMarker)
        m_univocalKey = value.isEmpty() || value == QLatin1String("YES");
    return m_univocalKey;
}

QString SettingsStore::LocaleDecimalSeparator()
{
    // An empty cache means not yet worked out: "1,2" gives ",", "1.2" gives ".".
    if (m_localeDecimal.isEmpty())
        m_localeDecimal = m_locale.toString(1.2, 'g', 15).mid(1, 1);
    return m_localeDecimal;
}

QString SettingsStore::LocaleThousandSeparator()
{
    if (m_localeThousand.isEmpty()) {
        QLocale grouped = m_locale;
        // Turns grouping back on, since the locale may omit separators; "123,456" then gives ",".
        grouped.setNumberOptions(QLocale::DefaultNumberOptions);
        m_localeThousand = grouped.toString(123456).mid(3, 1);
    }
    return m_localeThousand;
}

void SettingsStore::setLocale(const QLocale &locale)
{
    m_locale = locale;
    m_plainLocale = plain(locale);
    m_shortDate = FourDigitYears(locale.dateFormat(QLocale::ShortFormat));
    // Some locales put a narrow no-break space before AM/PM, which the 8-bit files
    // cannot hold: a blank stands in for it.
    m_shortDateTime = FourDigitYears(locale.dateTimeFormat(QLocale::ShortFormat)).replace(QChar(0x202F), QLatin1Char(' '));
    m_localeDecimal.clear();
    m_localeThousand.clear();
}

void SettingsStore::clear()
{
    // The locale survives the reset, where the default constructor would take the user's locale.
    const QLocale locale = m_locale;
    *this = SettingsStore();
    setLocale(locale);
}

QString FourDigitYears(const QString &format)
{
    QString out;
    out.reserve(format.size() + 4);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            // Each apostrophe flips quoting, so the y's inside quotes are copied as they are.
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (quoted || c != QLatin1Char('y')) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < format.size() && format[i + run] == QLatin1Char('y'))
            ++run;
        // Only a run of exactly two widens: "dd/MM/yy" becomes "dd/MM/yyyy", while "y" and "yyyy"
        // stay the same.
        out += QString(run == 2 ? 4 : run, QLatin1Char('y'));
        i += run;
    }
    return out;
}

SettingsStore &settingsStore()
{
    // Built on first call and shared by every later caller.
    static SettingsStore store;
    return store;
}

void ResetSettingsToDefaults()
{
    SettingsStore &s = settingsStore();
    // The empty text gives each default: "+", "|", the locale characters, no sentinel, and the
    // switch true.
    s.LengthSeparator(QString());
    s.DataSeparator(QString());
    s.OutputDecimalSeparator(QString());
    s.OutputThousandSeparator(QString());
    s.ValuesDecimalSeparator(QString());
    s.ValuesThousandSeparator(QString());
    s.LastSentinelKey(QString());
    s.UnivocalKeySwitch(QString());
}

} // namespace gridwell
