#pragma once
// Expected failures of our own interfaces come back as values, not exceptions.
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace sys {

/// What kind of failure an Error reports.
enum class ErrorCode {
    NotFound,     ///< a file, record or name that is not there
    ReadFailed,   ///< the file exists but could not be read
    WriteFailed,  ///< writing or renaming failed; the original is untouched
    BadFormat,    ///< the content does not follow its format
    Unsupported,  ///< a format or version we do not read
    Invalid,      ///< an argument or value out of its range
    Cancelled,    ///< the user chose not to go on
    Internal,     ///< a broken invariant reported instead of a crash
};

/// A failure: a message for the user and the detail (file, place, server text).
struct Error {
    ErrorCode code = ErrorCode::Internal;
    QString message;
    QString detail;

    /// The same error with a context put before its message ("reading x: ...").
    Error withContext(const QString &context) const
    {
        return Error{code, context + QStringLiteral(": ") + message, detail};
    }
    /// Message and detail on one line, for logs and test output.
    QString toString() const
    {
        return detail.isEmpty() ? message : message + QStringLiteral(" (") + detail + QLatin1Char(')');
    }
};

/// A value or the Error that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }
    T &value() { return std::get<0>(m_state); }
    const T &value() const { return std::get<0>(m_state); }
    T &operator*() { return value(); }
    const T &operator*() const { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    const Error &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

/// Success without a value, or an Error.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

/// Shorthand for building an Error in a return statement.
inline Error makeError(ErrorCode code, const QString &message, const QString &detail = {})
{
    return Error{code, message, detail};
}

} // namespace sys
