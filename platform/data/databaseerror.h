#pragma once
// Datasets raise errors, as the calling code expects of the platform's datasets.
#include <QString>

#include <stdexcept>

namespace data {

/// A failed dataset operation; message() is the text shown to the user.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace data
