#pragma once
// The dictionary's SQL settings: date and quote formats, boolean texts, the pattern of
// a database-qualified table name, and the multi-database options.
#include <QChar>
#include <QString>

/// Formats used when SQL text is built. Plain values: assignment copies all eight.
struct TSQLFormats {
    /// The short date and time formats of the current locale, with four-digit years.
    TSQLFormats();
    QString Date;
    QString Time;
    QString DateTime;
    QChar QuoteSymbol1 = u'"';
    QChar QuoteSymbol2 = u'"';
    QString FalseValue = QStringLiteral("false");
    QString TrueValue = QStringLiteral("true");
    QString FullTableName = QStringLiteral("DB.OWNER.TABLE");
    bool operator==(const TSQLFormats &) const = default;
};

/// Multi-database options. Plain values: assignment copies all four.
struct TDMOptions {
    bool MultiDB = false;
    QString DefaultDBOwner;
    QString DefaultDatabase;
    bool StoreDBInfo = true;
    bool operator==(const TDMOptions &) const = default;
};
