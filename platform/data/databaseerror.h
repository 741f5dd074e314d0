#pragma once
// Datasets raise errors, as the calling code expects of the platform's datasets.
#include <QByteArray>
#include <QString>

#include <exception>

namespace data {

/// A failed dataset or SQL operation; message() is the text shown to the user, detail()
/// what the engine said (the statement, the server's text), for the log.
class DatabaseError : public std::exception {
public:
    explicit DatabaseError(const QString &message, const QString &detail = {})
        : m_message(message), m_detail(detail), m_what(message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QString m_detail;
    QByteArray m_what;
};

} // namespace data
