#pragma once
// 8-bit code-page texts of the files shared with the product on Windows.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace text {

/// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined map to
/// the C1 controls of the same value, so decoding and encoding again is lossless.
QString fromCp1252(QByteArrayView bytes);

/// Encodes text as Windows-1252; a character the code page lacks becomes "?" and, when
/// ok is given, sets *ok to false.
QByteArray toCp1252(const QString &text, bool *ok = nullptr);

/// The Windows-1252 byte of one UTF-16 unit, through a table; "?" for a character the
/// code page lacks, which also sets ok to false.
char toCp1252Byte(char16_t c, bool &ok);

/// Decodes and encodes one 8-bit code page: Windows-1252 built in, other code pages
/// through Qt's converters. A value type.
class Codec {
public:
    /// A codec for the code page named (for example "windows-1251"); an unknown name
    /// falls back to Windows-1252 and isValid() then reports false.
    explicit Codec(const QByteArray &name = QByteArrayLiteral("windows-1252"));

    /// False when the code page asked for is not available here.
    bool isValid() const { return m_valid; }
    /// The code page in use ("windows-1252" after a fall-back).
    QByteArray name() const { return m_name; }

    /// Bytes to text; sets *ok to false when some bytes are not valid in the code page.
    QString decode(QByteArrayView bytes, bool *ok = nullptr) const;
    /// Text to bytes; characters the code page lacks become '?' and set *ok to false.
    QByteArray encode(const QString &text, bool *ok = nullptr) const;

    /// The Windows code page of a font character-set name ("RUSSIAN_CHARSET" ->
    /// "windows-1251"); empty for a name that is not a character set.
    static QByteArray codePageOfCharset(const QString &charsetName);

private:
    QByteArray m_name;
    bool m_valid = true;
    bool m_builtin = true;
};

} // namespace text
