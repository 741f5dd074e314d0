/*
 * Converts between Windows-1252 bytes and QString, one UTF-16 unit per byte in both directions.
 * Only bytes 0x80..0x9F go through the kHigh table; every other byte widens to the unit of the
 * same value. Encoding reverses the table through a hash built once, on first use.
 */
#include "importer/core/cp1252.h"

#include <QHash>

namespace gridwell {

namespace {

// 0x80..0x9F; the others equal their Latin-1 value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QHash<char16_t, char> &reverseHigh()
{
    // A function-local static, so the hash is filled once, on the first encode that needs it.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(kHigh[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // A byte 0x85 takes kHigh[5]; a byte 0x41 becomes the unit 0x41 unchanged.
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    // Each UTF-16 unit is handled alone, so a character stored as a surrogate pair gives two
    // bytes.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Units 0x80..0x9F fail this test and go through the reverse table, because the table, not
        // Latin-1, owns those bytes.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = static_cast<char>(c);
        } else {
            const auto it = reverseHigh().constFind(c);
            out[i] = it != reverseHigh().constEnd() ? it.value() : '?';
        }
    }
    return bytes;
}

} // namespace gridwell
