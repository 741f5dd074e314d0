#pragma once
// A field value that keeps "unassigned" (Empty) and database Null apart.
#include <QVariant>

namespace data {

/// A value as fields hand it out: Empty (never assigned), Null, or a typed value.
class Variant {
public:
    /// Empty: nothing assigned.
    Variant() = default;
    /// A typed value; an invalid QVariant makes Empty, a null-pointer one makes Null.
    Variant(QVariant value) : m_value(std::move(value)) {}
    Variant(int v) : m_value(v) {}
    Variant(qint64 v) : m_value(v) {}
    Variant(double v) : m_value(v) {}
    Variant(bool v) : m_value(v) {}
    Variant(const QString &v) : m_value(v) {}
    Variant(const char *v) : m_value(QString::fromUtf8(v)) {}

    /// The database Null.
    static Variant null() { return Variant(QVariant::fromValue(nullptr)); }

    bool isEmpty() const { return !m_value.isValid(); }
    bool isNull() const { return m_value.metaType().id() == QMetaType::Nullptr; }
    /// True for Empty and Null alike.
    bool isNullOrEmpty() const { return isEmpty() || isNull(); }
    /// The stored QVariant (invalid when Empty, std::nullptr_t when Null).
    const QVariant &toQVariant() const { return m_value; }
    /// Qt type id of the value; QMetaType::UnknownType when Empty.
    int typeId() const { return m_value.metaType().id(); }

    QString toString() const { return isNullOrEmpty() ? QString() : m_value.toString(); }
    int toInt() const { return isNullOrEmpty() ? 0 : m_value.toInt(); }
    qint64 toLongLong() const { return isNullOrEmpty() ? 0 : m_value.toLongLong(); }
    double toDouble() const { return isNullOrEmpty() ? 0.0 : m_value.toDouble(); }
    bool toBool() const { return isNullOrEmpty() ? false : m_value.toBool(); }

    /// Same kind and same value (Empty equals only Empty, Null only Null).
    friend bool operator==(const Variant &a, const Variant &b)
    {
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() && b.isEmpty();
        if (a.isNull() || b.isNull())
            return a.isNull() && b.isNull();
        return a.m_value == b.m_value;
    }

private:
    QVariant m_value;
};

} // namespace data
