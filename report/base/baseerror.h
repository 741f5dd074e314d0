#pragma once
// The error of the base services, base of the exceptions their Parts name (the message
// exception, the conversion error, the XML errors).
#include <QString>

#include <stdexcept>

/// An error of the base services; message() gives the text, what() the same in UTF-8.
class BaseError : public std::runtime_error {
public:
    explicit BaseError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
