#pragma once
// C++ helpers for the texts the C interface copies into buffers.
#include <QByteArray>
#include <QString>

#include <optional>

namespace corlith {

/// Calls call(buf, size) and gives the whole UTF-8 text; nullopt when it answers -1.
template <typename Call>
std::optional<QString> maybeText(Call &&call)
{
    char small[256];
    const int n = call(small, int(sizeof small));
    if (n < 0)
        return std::nullopt;
    if (n < int(sizeof small))
        return QString::fromUtf8(small, n);
    QByteArray big(n + 1, '\0');
    const int m = call(big.data(), n + 1);
    return QString::fromUtf8(big.constData(), qMin(n, qMax(m, 0)));
}

/// As maybeText, with an empty text for -1.
template <typename Call>
QString text(Call &&call)
{
    return maybeText(std::forward<Call>(call)).value_or(QString());
}

} // namespace corlith
