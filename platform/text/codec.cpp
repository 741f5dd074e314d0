/*
 * Converts between text and 8-bit code pages. Windows-1252 is done through two tables, and every
 * other code page goes to Qt's QStringDecoder and QStringEncoder. Codec chooses its path once,
 * when it is built: a name Qt does not know falls back to the built-in path and is marked invalid.
 * codePageOfCharset maps font character-set names to code page names that Codec accepts.
 */
#include "platform/text/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace text {
namespace {

// Windows-1252 bytes 0x80..0x9F; the unassigned ones keep their C1 control. The
// others equal their Latin-1 value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of each of the first 256 units; 0 marks a C1 control the code page uses
// for a printable character, which has no byte of its own.
constexpr std::array<unsigned char, 256> kLowTable = [] {
    // Starts as identity and clears 0x80..0x9F to 0, then restores those C1 values that
    // kCp1252High keeps unchanged, so only the reused C1 positions stay 0.
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 0x80; c < 0xA0; ++c)
        table[c] = 0;
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] < 0x100)
            table[kCp1252High[i]] = static_cast<unsigned char>(kCp1252High[i]);
    return table;
}();

} // namespace

char toCp1252Byte(char16_t c, bool &ok)
{
    // Units below 0x100 go through kLowTable, where 0 means there is no byte; U+0000 itself is the
    // exception and maps to byte 0.
    if (c < 0x100) {
        const unsigned char b = kLowTable[c];
        if (b != 0 || c == 0)
            return char(b);
    } else {
        // Other units are searched in kCp1252High; a match at index i is byte 0x80 + i.
        for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
            if (kCp1252High[i] == c)
                return char(0x80 + i);
        }
    }
    // ok is only ever cleared here, never set, so one flag can be carried through a whole string
    // and read at the end.
    ok = false;
    return '?';
}

namespace {

bool isCp1252(const QByteArray &name)
{
    const QByteArray n = name.toLower();
    return n == "windows-1252" || n == "cp1252";
}

} // namespace

QString fromCp1252(QByteArrayView bytes)
{
    // Each byte yields exactly one UTF-16 unit, so the result is sized to the input and filled in
    // place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *chars = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Bytes 0x80..0x9F index kCp1252High at b - 0x80; every other byte equals its code point.
        chars[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray toCp1252(const QString &input, bool *ok)
{
    bool good = true;
    QByteArray bytes(input.size(), Qt::Uninitialized);
    char *out = bytes.data();
    // Each UTF-16 unit becomes exactly one byte; good starts true, and toCp1252Byte can only clear
    // it.
    for (qsizetype i = 0; i < input.size(); ++i)
        out[i] = toCp1252Byte(input[i].unicode(), good);
    if (ok)
        *ok = good;
    return bytes;
}

Codec::Codec(const QByteArray &name) : m_name(name)
{
    // Both spellings, in any case, take the built-in path under the single name "windows-1252",
    // with m_builtin left true.
    if (isCp1252(name)) {
        m_name = QByteArrayLiteral("windows-1252");
        return;
    }
    // A throwaway decoder shows whether Qt knows the name; only then is the Qt path chosen.
    QStringDecoder probe(name.constData());
    if (probe.isValid()) {
        m_builtin = false;
    } else {
        // For an unknown name the built-in path stays in use, isValid() turns false, and name()
        // reports windows-1252.
        m_valid = false;
        m_name = QByteArrayLiteral("windows-1252");
    }
}

QString Codec::decode(QByteArrayView bytes, bool *ok) const
{
    if (ok)
        *ok = true;
    if (m_builtin)
        return fromCp1252(bytes);
    // A fresh stateless decoder per call keeps calls independent, so a sequence split across two
    // calls is not carried over.
    QStringDecoder decoder(m_name.constData(), QStringConverter::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (ok && decoder.hasError())
        *ok = false;
    return decoded;
}

QByteArray Codec::encode(const QString &input, bool *ok) const
{
    if (m_builtin)
        return toCp1252(input, ok);
    QStringEncoder encoder(m_name.constData(), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(input);
    if (ok)
        *ok = !encoder.hasError();
    return bytes;
}

QByteArray Codec::codePageOfCharset(const QString &charsetName)
{
    struct Row { const char *charset; const char *codePage; };
    static constexpr Row rows[] = {
        {"ANSI_CHARSET", "windows-1252"},     {"DEFAULT_CHARSET", "windows-1252"},
        {"SYMBOL_CHARSET", "windows-1252"},   {"MAC_CHARSET", "macintosh"},
        {"SHIFTJIS_CHARSET", "Shift_JIS"},    {"HANGEUL_CHARSET", "windows-949"},
        {"JOHAB_CHARSET", "johab"},           {"GB2312_CHARSET", "GBK"},
        {"CHINESEBIG5_CHARSET", "Big5"},      {"GREEK_CHARSET", "windows-1253"},
        {"TURKISH_CHARSET", "windows-1254"},  {"VIETNAMESE_CHARSET", "windows-1258"},
        {"HEBREW_CHARSET", "windows-1255"},   {"ARABIC_CHARSET", "windows-1256"},
        {"BALTIC_CHARSET", "windows-1257"},   {"RUSSIAN_CHARSET", "windows-1251"},
        {"THAI_CHARSET", "windows-874"},      {"EASTEUROPE_CHARSET", "windows-1250"},
        {"OEM_CHARSET", "IBM850"},
    };
    // A case-insensitive linear search: "russian_charset" gives "windows-1251", and a name in no
    // row gives an empty array.
    for (const Row &row : rows) {
        if (charsetName.compare(QLatin1String(row.charset), Qt::CaseInsensitive) == 0)
            return QByteArray(row.codePage);
    }
    return {};
}

} // namespace text
