#pragma once
// Process-wide values of Gridwell: separators, sentinel key, unique-key switch, the
// save dialog's exchange slots and the current language. Not saved anywhere.
#include <QLocale>
#include <QString>

namespace gridwell {

/// Handing this exact text to an accessor only reads the setting.
inline const QString kNoChangeMarker = QStringLiteral("#*4a_5.:3\u00A7[_7_0");

/// A date format whose two-letter year ("yy") is widened to "yyyy"; quoted literal
/// text and longer year fields stay as they are.
QString FourDigitYears(const QString &format);

/// The settings store. Each text accessor stores its argument first unless it is the
/// no-change marker (the empty text selecting the setting's default), then returns
/// the stored value. Before the first reset every text reads empty, the switch false.
class SettingsStore {
public:
    SettingsStore() { setLocale(QLocale()); }

    QString LengthSeparator(const QString &value);
    QString DataSeparator(const QString &value);
    QString OutputDecimalSeparator(const QString &value);
    QString OutputThousandSeparator(const QString &value);
    QString ValuesDecimalSeparator(const QString &value);
    QString ValuesThousandSeparator(const QString &value);
    QString LastSentinelKey(const QString &value);
    /// True for exactly "YES" and for the empty text; false for any other text.
    bool UnivocalKeySwitch(const QString &value);

    void setSavedFileName(const QString &name) { m_savedFileName = name; }
    QString SavedFileName() const { return m_savedFileName; }
    void setSavedDescription(const QString &text) { m_savedDescription = text; }
    QString SavedDescription() const { return m_savedDescription; }

    /// The locale's decimal character: the second character of 1.2 as the locale writes it.
    QString LocaleDecimalSeparator();
    /// The locale's grouping character: the fourth character of 123456 grouped.
    QString LocaleThousandSeparator();

    static QString HiddenTextWord() { return QStringLiteral("SHIDDEN"); }
    static QString HiddenNumberWord() { return QStringLiteral("SNIDDEN"); }

    /// The locale number and date texts follow; the user's locale unless replaced.
    const QLocale &locale() const { return m_locale; }
    /// The same locale writing numbers without grouping.
    const QLocale &plainLocale() const { return m_plainLocale; }
    /// The locale's short date format with a two-digit year widened to four digits,
    /// and the same for a date with time: the shared files keep the century.
    const QString &shortDateFormat() const { return m_shortDate; }
    const QString &shortDateTimeFormat() const { return m_shortDateTime; }
    /// Replaces the locale (tests fix it); the locale characters are worked out again.
    void setLocale(const QLocale &locale);

    /// Current language name and language file (Part of the text table).
    QString languageName() const { return m_languageName; }
    void setLanguageName(const QString &name) { m_languageName = name; }
    QString languageFile() const { return m_languageFile; }
    void setLanguageFile(const QString &path) { m_languageFile = path; }

    /// Back to the state of a new process: every text empty, the switch false.
    void clear();

private:
    static QString access(QString &slot, const QString &value, const QString &fallback);

    QString m_lengthSeparator;
    QString m_dataSeparator;
    QString m_outputDecimal;
    QString m_outputThousand;
    QString m_valuesDecimal;
    QString m_valuesThousand;
    QString m_sentinelKey;
    bool m_univocalKey = false;
    QString m_savedFileName;
    QString m_savedDescription;
    QString m_localeDecimal;
    QString m_localeThousand;
    QString m_languageName;
    QString m_languageFile;
    QLocale m_locale;
    QLocale m_plainLocale = plain(QLocale());
    QString m_shortDate;
    QString m_shortDateTime;

    static QLocale plain(QLocale locale)
    {
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }
};

/// The one store of the process.
SettingsStore &settingsStore();

/// Puts the configuration settings back to their defaults (each accessor given "").
void ResetSettingsToDefaults();

} // namespace gridwell
