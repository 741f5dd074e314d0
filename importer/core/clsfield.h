#pragma once
// One field of an export line, as the configuration defines it, with the
// spreadsheet columns the user mapped to it.
#include <QList>
#include <QString>

namespace gridwell {

/// An export field. Plain stored properties: nothing checks them against each other.
class clsField {
public:
    qint32 TheOrder() const { return m_order; }
    QString TheKey() const { return m_key; }

    /// Stores key and order, then parses the definition into this field; key and
    /// order stay stored whatever the parse gives.
    bool Define(const QString &sKey, const QString &sFld, qint32 lOrd);

    bool IsUnivoque() const { return m_univoque; }
    void setIsUnivoque(bool bUnivoque) { m_univoque = bUnivoque; }
    QString Name() const { return m_name; }
    void setName(const QString &sName) { m_name = sName; }
    /// Type letter, stored upper-cased: "S" text, "N" number, "_" (treated as text).
    QString FType() const { return m_type; }
    void setFType(const QString &sFType) { m_type = sFType.toUpper(); }
    bool IsANumber() const { return m_type == QLatin1String("N"); }
    bool IsCharacter() const { return m_type == QLatin1String("S"); }
    /// Output width in characters; 0 = no width.
    qint16 TotalLength() const { return m_totalLength; }
    void setTotalLength(qint16 iTotalLength) { m_totalLength = iTotalLength; }
    /// Decimals; -1 = the definition gave no length.
    qint16 Decimals() const { return m_decimals; }
    void setDecimals(qint16 iDecimals) { m_decimals = iDecimals; }
    QString Nformat() const { return m_format; }
    void setNformat(const QString &sNFormat) { m_format = sNFormat; }
    bool IsOptional() const { return m_optional; }
    void setIsOptional(bool bOptional) { m_optional = bOptional; }
    bool IsWeakFormatCheck() const { return m_weak; }
    void setIsWeakFormatCheck(bool bWeakFormatCheck) { m_weak = bWeakFormatCheck; }

    void ColumnsReset() { m_columns.clear(); }
    void ColumnAdd(qint16 iColumn) { m_columns.append(iColumn); }
    /// Appends the columns of a remembered list text such as "[ 3 ][ 5 ]"; gives the
    /// number appended (the current count for a blank text) and the last part in sLast.
    qint16 ColumnsAdded(const QString &sColumns, QString &sLast);
    const QList<qint16> &Columns() const { return m_columns; }
    qint16 ColumnsSize() const { return static_cast<qint16>(m_columns.size()); }

private:
    QString m_key;
    qint32 m_order = 0;
    bool m_univoque = false;
    QString m_name;
    QString m_type = QStringLiteral("S");
    qint16 m_totalLength = 0;
    qint16 m_decimals = 0;
    QString m_format;
    bool m_optional = false;
    bool m_weak = false;
    QList<qint16> m_columns;
};

/// Fills field from a definition "Name|TypeSpec|Flag" (the data separator between
/// the parts); any text is a definition, so it always gives true.
bool ParseFieldDefinition(const QString &definition, clsField &field);

} // namespace gridwell
