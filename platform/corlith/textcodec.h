#pragma once
// 8-bit code-page texts of the files shared with the product on Windows.
#include "platform/corlith/corlith_api.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace corlith {

/// Decodes and encodes one 8-bit code page. Windows-1252 is built in (its five
/// unassigned bytes map to the C1 controls, so every byte survives a round trip);
/// other code pages come from Qt's converters.
class CORLITH_EXPORT TextCodec {
public:
    /// A codec for the code page named (for example "windows-1251"); an unknown
    /// name falls back to Windows-1252 and isValid() then reports false.
    explicit TextCodec(const QByteArray &name = QByteArrayLiteral("windows-1252"));
    ~TextCodec();
    TextCodec(const TextCodec &other);
    TextCodec &operator=(const TextCodec &other);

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

} // namespace corlith
