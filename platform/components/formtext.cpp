/*
 * Converts between form text and the FormObject tree, in both directions. Writing runs
 * writeObject, writeProperties and writeValue recursively, indenting two spaces per depth. Reading
 * runs a Parser that tokenizes on demand with next() and descends through parseObject,
 * parseProperty and parseValue. Each parse step expects the current token to be the first token of
 * its construct and leaves the token that follows it. The first failure is recorded and sticks:
 * after it, every next() yields an End token, so parse loops stop and callers return the stored
 * error.
 */
#include "platform/components/formtext.h"

#include <cctype>
#include <cmath>

namespace components {

// Each maker sets the kind and only the field that kind uses; every other field keeps its default.
FormValue FormValue::makeInteger(qint64 v)
{
    FormValue value;
    value.kind = Kind::Integer;
    value.integer = v;
    return value;
}

FormValue FormValue::makeFloat(double v)
{
    FormValue value;
    value.kind = Kind::Float;
    value.number = v;
    return value;
}

FormValue FormValue::makeString(const QString &v)
{
    FormValue value;
    value.kind = Kind::String;
    value.text = v;
    return value;
}

FormValue FormValue::makeIdentifier(const QString &v)
{
    FormValue value;
    value.kind = Kind::Identifier;
    value.text = v;
    return value;
}

FormValue FormValue::makeBinary(const QByteArray &v)
{
    FormValue value;
    value.kind = Kind::Binary;
    value.binary = v;
    return value;
}

// Only the field belonging to the kind is compared, so leftover data in other fields never
// matters. NaN counts as equal to NaN, so a NaN float compares equal after a round trip; 0.0 and
// -0.0 also compare equal.
bool operator==(const FormValue &a, const FormValue &b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case FormValue::Kind::Integer: return a.integer == b.integer;
    case FormValue::Kind::Float: return a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
    case FormValue::Kind::String:
    case FormValue::Kind::Identifier: return a.text == b.text;
    case FormValue::Kind::Binary: return a.binary == b.binary;
    case FormValue::Kind::Set: return a.members == b.members;
    case FormValue::Kind::List: return a.items == b.items;
    case FormValue::Kind::Collection: return a.collection == b.collection;
    }
    return false;
}

// A linear scan with case-sensitive comparison. The returned pointer points into the properties
// vector and is invalidated by any change to it.
const FormProperty *FormObject::property(const QString &wanted) const
{
    for (const FormProperty &p : properties) {
        if (p.name == wanted)
            return &p;
    }
    return nullptr;
}

namespace {

// Characters below 32 leave the quoted run and are written as #code. A quote inside a run is
// doubled. For example "it's" gives 'it''s', "a<tab>b" gives 'a'#9'b', and a lone newline gives
// #10 with no quotes at all.
QString quoteString(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("''");
    QString out;
    bool inQuotes = false;
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            if (inQuotes) {
                out += QLatin1Char('\'');
                inQuotes = false;
            }
            out += QLatin1Char('#') + QString::number(c.unicode());
            continue;
        }
        if (!inQuotes) {
            out += QLatin1Char('\'');
            inQuotes = true;
        }
        if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
        out += c;
    }
    if (inQuotes)
        out += QLatin1Char('\'');
    return out;
}

// Seventeen significant digits are enough for the parser to get back the same double. An integral
// value such as 2.0 prints as "2", so ".0" is appended to make it "2.0", which the tokenizer reads
// as a float and not an integer; text containing 'n', such as nan or inf, is left unchanged.
QString floatText(double v)
{
    QString text = QString::number(v, 'g', 17);
    // Keep a float a float when read back.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

// Declared ahead because writeValue and writeProperties call each other for collection items.
void writeProperties(QString &out, const std::vector<FormProperty> &props, int depth);

// Nested list items and collection items each start on a new line, indented two spaces deeper than
// depth. Identifiers and set members are written raw, without quoting.
void writeValue(QString &out, const FormValue &value, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    switch (value.kind) {
    case FormValue::Kind::Integer: out += QString::number(value.integer); break;
    case FormValue::Kind::Float: out += floatText(value.number); break;
    case FormValue::Kind::String: out += quoteString(value.text); break;
    case FormValue::Kind::Identifier: out += value.text; break;
    case FormValue::Kind::Set: out += QLatin1Char('[') + value.members.join(QStringLiteral(", ")) + QLatin1Char(']'); break;
    case FormValue::Kind::Binary: {
        out += QLatin1Char('{');
        const QByteArray hex = value.binary.toHex().toUpper();
        // Each line holds 64 hex digits, which is 32 bytes. For example, 40 bytes give 80 digits,
        // split into lines of 64 and 16. Empty data writes "{}".
        for (qsizetype at = 0; at < hex.size(); at += 64)
            out += QLatin1Char('\n') + indent + QStringLiteral("  ") + QString::fromLatin1(hex.mid(at, 64));
        out += QLatin1Char('}');
        break;
    }
    case FormValue::Kind::List:
        out += QLatin1Char('(');
        for (const FormValue &item : value.items) {
            out += QLatin1Char('\n') + indent + QStringLiteral("  ");
            writeValue(out, item, depth + 1);
        }
        out += QLatin1Char(')');
        break;
    case FormValue::Kind::Collection:
        out += QLatin1Char('<');
        for (const auto &item : value.collection) {
            // Item properties are indented at depth+2 and "end" at depth+1, and the closing '>'
            // follows the last "end" directly, giving "end>" as the form text shows.
            out += QLatin1Char('\n') + indent + QStringLiteral("  item\n");
            writeProperties(out, item, depth + 2);
            out += indent + QStringLiteral("  end");
        }
        out += QLatin1Char('>');
        break;
    }
}

void writeProperties(QString &out, const std::vector<FormProperty> &props, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const FormProperty &p : props) {
        out += indent + p.name + QStringLiteral(" = ");
        writeValue(out, p.value, depth);
        out += QLatin1Char('\n');
    }
}

// The keyword array follows the order of FormObject::Kind: Object, Inherited, Inline. An empty
// name writes the short header, "object TClass". Properties and children are indented one level
// deeper than the header and its "end".
void writeObject(QString &out, const FormObject &object, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    static const char *const keywords[] = {"object", "inherited", "inline"};
    out += indent + QLatin1String(keywords[int(object.kind)]) + QLatin1Char(' ');
    if (!object.name.isEmpty())
        out += object.name + QStringLiteral(": ");
    out += object.className + QLatin1Char('\n');
    writeProperties(out, object.properties, depth + 1);
    for (const FormObject &child : object.children)
        writeObject(out, child, depth + 1);
    out += indent + QStringLiteral("end\n");
}

// Names fit the binary stream's 16-bit lengths with room to spare.
constexpr int maxNameLength = 1024;

// Tokens of a form text.
struct Token {
    enum class Type { End, Identifier, Integer, Float, String, Symbol };
    Type type = Type::End;
    QString text;
    qint64 integer = 0;
    double number = 0;
    // The 1-based position of the token's first character, which fail() reports in the error
    // detail.
    int line = 1;
    int column = 1;
};

// The whole text is decoded from UTF-8 once. Positions and columns count UTF-16 code units of that
// string, not bytes.
class Parser {
public:
    explicit Parser(const QByteArray &text) : m_text(QString::fromUtf8(text)) {}

    // Loads the first token before parsing the root object. After the root's "end", only the End
    // token may remain.
    sys::Result<FormObject> run()
    {
        next();
        FormObject form;
        if (!parseObject(form, 0))
            return m_error;
        if (m_token.type != Token::Type::End)
            return fail(QStringLiteral("text after the last \"end\""));
        return form;
    }

private:
    // Only the first error is stored; later calls keep its message and position. The error is
    // returned so that callers can return it directly.
    sys::Error fail(const QString &what)
    {
        if (m_error.message.isEmpty()) {
            m_error = sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("Form text: ") + what,
                                     QStringLiteral("line %1, column %2").arg(m_token.line).arg(m_token.column));
        }
        m_failed = true;
        return m_error;
    }

    // Only identifier tokens can match, compared without regard to case, so the string 'end' is
    // never taken for the keyword.
    bool isKeyword(const char *word) const
    {
        return m_token.type == Token::Type::Identifier && m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(char c) const
    {
        return m_token.type == Token::Type::Symbol && m_token.text.size() == 1 && m_token.text.at(0) == QLatin1Char(c);
    }

    // Counts lines at each '\n' and records where the current line starts, which is what columns
    // are measured from. The text has no comment syntax.
    void skipBlanks()
    {
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            if (c == QLatin1Char('\n')) {
                ++m_line;
                m_lineStart = m_at + 1;
            } else if (!c.isSpace()) {
                break;
            }
            ++m_at;
        }
    }

    // One string token: quoted pieces and #nn characters run together, and pieces
    // joined by "+" across lines.
    bool readString(QString &out)
    {
        for (;;) {
            if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\'')) {
                ++m_at;
                for (;;) {
                    if (m_at >= m_text.size() || m_text.at(m_at) == QLatin1Char('\n')) {
                        fail(QStringLiteral("unterminated string"));
                        return false;
                    }
                    const QChar c = m_text.at(m_at++);
                    if (c == QLatin1Char('\'')) {
                        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\'')) {
                            out += c;
                            ++m_at;
                            continue;
                        }
                        break;
                    }
                    out += c;
                }
            } else if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('#')) {
                ++m_at;
                const qsizetype start = m_at;
                // At most seven digits are read, so toUInt cannot overflow. A "#" with no digits
                // fails the conversion, and codes above 0xFFFF are rejected because each code
                // becomes one UTF-16 unit.
                while (m_at < m_text.size() && m_text.at(m_at).isDigit() && m_at - start < 7)
                    ++m_at;
                bool ok = false;
                const uint code = m_text.mid(start, m_at - start).toUInt(&ok);
                if (!ok || code > 0xFFFF) {
                    fail(QStringLiteral("bad character code"));
                    return false;
                }
                out += QChar(char16_t(code));
            } else {
                // A "+" after a piece joins the next piece.
                const qsizetype save = m_at;
                // When no "+" follows, the position and the line counters are restored. next()
                // then skips the same blanks itself, so the next token's line and column come out
                // right.
                const int saveLine = m_line;
                const qsizetype saveStart = m_lineStart;
                skipBlanks();
                if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('+')) {
                    ++m_at;
                    skipBlanks();
                    if (m_at < m_text.size() && (m_text.at(m_at) == QLatin1Char('\'') || m_text.at(m_at) == QLatin1Char('#')))
                        continue;
                    fail(QStringLiteral("a string must follow \"+\""));
                    return false;
                }
                m_at = save;
                m_line = saveLine;
                m_lineStart = saveStart;
                return true;
            }
        }
    }

    void next()
    {
        // Once parsing has failed, no more text is read, and every token is End.
        if (m_failed) {
            m_token = Token{};
            return;
        }
        skipBlanks();
        m_token = Token{};
        m_token.line = m_line;
        m_token.column = int(m_at - m_lineStart + 1);
        if (m_at >= m_text.size())
            return;
        const QChar c = m_text.at(m_at);
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = m_at;
            // Dots are allowed inside identifiers, so a dotted name such as Font.Name is one
            // token. Values such as True or nil are also plain identifiers.
            while (m_at < m_text.size() && (m_text.at(m_at).isLetterOrNumber() || m_text.at(m_at) == QLatin1Char('_') || m_text.at(m_at) == QLatin1Char('.')))
                ++m_at;
            m_token.type = Token::Type::Identifier;
            m_token.text = m_text.mid(start, m_at - start);
            if (m_token.text.size() > maxNameLength) {
                fail(QStringLiteral("name longer than %1 characters").arg(maxNameLength));
                m_token = Token{};
            }
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            m_token.type = Token::Type::String;
            if (!readString(m_token.text))
                m_token = Token{};
            return;
        }
        // A number is a run of letters, digits and dots, plus a sign directly after e or E. A
        // leading '-' or '+' is stripped before classifying. A "$" prefix means hex, so "-$1F"
        // gives -31. A dot or an exponent means a float, as in "1.5e-3". Anything else must parse
        // as a decimal integer, so "12px" fails. A sign on its own leaves digits empty and fails.
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('$')) {
            const qsizetype start = m_at++;
            while (m_at < m_text.size() && (m_text.at(m_at).isLetterOrNumber() || m_text.at(m_at) == QLatin1Char('.')
                                            || ((m_text.at(m_at) == QLatin1Char('-') || m_text.at(m_at) == QLatin1Char('+'))
                                                && (m_text.at(m_at - 1) == QLatin1Char('e') || m_text.at(m_at - 1) == QLatin1Char('E')))))
                ++m_at;
            QString number = m_text.mid(start, m_at - start);
            bool ok = false;
            const bool negative = number.startsWith(QLatin1Char('-'));
            QString digits = number;
            if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
                digits.remove(0, 1);
            if (digits.startsWith(QLatin1Char('$'))) {
                const qint64 v = digits.mid(1).toLongLong(&ok, 16);
                m_token.type = Token::Type::Integer;
                m_token.integer = negative ? -v : v;
            } else if (digits.contains(QLatin1Char('.')) || digits.contains(QLatin1Char('e')) || digits.contains(QLatin1Char('E'))) {
                m_token.number = number.toDouble(&ok);
                m_token.type = Token::Type::Float;
            } else {
                m_token.integer = number.toLongLong(&ok);
                m_token.type = Token::Type::Integer;
            }
            if (!ok || digits.isEmpty()) {
                fail(QStringLiteral("bad number \"%1\"").arg(number));
                m_token = Token{};
            }
            return;
        }
        // Any other character becomes a one-character symbol token, such as '=', ':', '[' or '<'.
        m_token.type = Token::Type::Symbol;
        m_token.text = QString(c);
        ++m_at;
    }

    // The header is either "Class" or "name: Class". The body then mixes properties and child
    // objects in any order until "end". Because object, inherited, inline and end are keywords
    // here, no property can have one of those names.
    bool parseObject(FormObject &object, int depth)
    {
        if (depth > maxFormDepth) {
            fail(QStringLiteral("objects nested too deep"));
            return false;
        }
        if (isKeyword("object"))
            object.kind = FormObject::Kind::Object;
        else if (isKeyword("inherited"))
            object.kind = FormObject::Kind::Inherited;
        else if (isKeyword("inline"))
            object.kind = FormObject::Kind::Inline;
        else {
            fail(QStringLiteral("\"object\" expected"));
            return false;
        }
        next();
        if (m_token.type != Token::Type::Identifier) {
            fail(QStringLiteral("object name expected"));
            return false;
        }
        QString first = m_token.text;
        next();
        if (isSymbol(':')) {
            next();
            if (m_token.type != Token::Type::Identifier) {
                fail(QStringLiteral("class name expected"));
                return false;
            }
            object.name = first;
            object.className = m_token.text;
            next();
        } else {
            object.className = first;
        }
        for (;;) {
            // Stops the loop when the previous step's next() failed without its caller noticing.
            if (m_failed)
                return false;
            if (isKeyword("end")) {
                next();
                return !m_failed;
            }
            if (isKeyword("object") || isKeyword("inherited") || isKeyword("inline")) {
                FormObject child;
                if (!parseObject(child, depth + 1))
                    return false;
                object.children.push_back(std::move(child));
                continue;
            }
            FormProperty property;
            if (!parseProperty(property, depth))
                return false;
            object.properties.push_back(std::move(property));
        }
    }

    // The value is parsed at depth+1, so a property's value counts one level deeper than its
    // object against maxFormDepth.
    bool parseProperty(FormProperty &property, int depth)
    {
        if (m_token.type != Token::Type::Identifier) {
            fail(m_token.type == Token::Type::End ? QStringLiteral("\"end\" expected") : QStringLiteral("property name expected"));
            return false;
        }
        property.name = m_token.text;
        next();
        if (!isSymbol('=')) {
            fail(QStringLiteral("\"=\" expected after %1").arg(property.name));
            return false;
        }
        next();
        return parseValue(property.value, depth + 1);
    }

    bool parseValue(FormValue &value, int depth)
    {
        if (depth > maxFormDepth) {
            fail(QStringLiteral("values nested too deep"));
            return false;
        }
        // A scalar value consumes exactly one token.
        switch (m_token.type) {
        case Token::Type::Integer: value = FormValue::makeInteger(m_token.integer); next(); return !m_failed;
        case Token::Type::Float: value = FormValue::makeFloat(m_token.number); next(); return !m_failed;
        case Token::Type::String: value = FormValue::makeString(m_token.text); next(); return !m_failed;
        case Token::Type::Identifier: value = FormValue::makeIdentifier(m_token.text); next(); return !m_failed;
        case Token::Type::End: fail(QStringLiteral("value expected")); return false;
        case Token::Type::Symbol: break;
        }
        // Set members are identifiers separated by commas. An empty set "[]" is accepted, and so
        // is a trailing comma, as in "[a,]".
        if (isSymbol('[')) {
            value.kind = FormValue::Kind::Set;
            next();
            while (!isSymbol(']')) {
                if (m_token.type != Token::Type::Identifier) {
                    fail(QStringLiteral("set member expected"));
                    return false;
                }
                value.members.append(m_token.text);
                next();
                if (isSymbol(','))
                    next();
                else if (!isSymbol(']')) {
                    fail(QStringLiteral("\",\" or \"]\" expected"));
                    return false;
                }
            }
            next();
            return !m_failed;
        }
        // List items are separated by blanks only, not commas: "(1, 2)" fails with "value
        // expected" at the comma.
        if (isSymbol('(')) {
            value.kind = FormValue::Kind::List;
            next();
            while (!isSymbol(')')) {
                FormValue item;
                if (!parseValue(item, depth + 1))
                    return false;
                value.items.push_back(std::move(item));
            }
            next();
            return !m_failed;
        }
        // At this point m_token is '{' and m_at is just past it, so the hex is read straight from
        // the characters. next() is called only after '}', which resynchronizes the tokenizer.
        if (isSymbol('{')) {
            // Binary data is read straight from the text: hex digits up to "}".
            value.kind = FormValue::Kind::Binary;
            QByteArray hex;
            for (;;) {
                if (m_at >= m_text.size()) {
                    fail(QStringLiteral("unterminated binary data"));
                    return false;
                }
                const QChar c = m_text.at(m_at++);
                if (c == QLatin1Char('}'))
                    break;
                // Line counting continues through binary data that spans several lines, so
                // positions reported later stay correct.
                if (c == QLatin1Char('\n')) {
                    ++m_line;
                    m_lineStart = m_at;
                }
                if (c.isSpace())
                    continue;
                if (!std::isxdigit(c.toLatin1()) || c.unicode() > 127) {
                    fail(QStringLiteral("bad binary data"));
                    return false;
                }
                hex += c.toLatin1();
            }
            // Digits are paired into bytes, so an odd count such as "ABC" is rejected before
            // decoding.
            if (hex.size() % 2) {
                fail(QStringLiteral("odd number of hex digits"));
                return false;
            }
            value.binary = QByteArray::fromHex(hex);
            next();
            return !m_failed;
        }
        if (isSymbol('<')) {
            value.kind = FormValue::Kind::Collection;
            next();
            while (!isSymbol('>')) {
                // Each collection item is "item", then properties, then "end". An empty collection
                // "<>" is accepted.
                if (!isKeyword("item")) {
                    fail(QStringLiteral("\"item\" expected"));
                    return false;
                }
                next();
                std::vector<FormProperty> item;
                while (!isKeyword("end")) {
                    FormProperty property;
                    if (!parseProperty(property, depth + 1))
                        return false;
                    item.push_back(std::move(property));
                }
                next();
                value.collection.push_back(std::move(item));
            }
            next();
            return !m_failed;
        }
        fail(QStringLiteral("value expected"));
        return false;
    }

    // m_at is the index of the next unread character, m_lineStart is the index where the current
    // line starts, and m_token is the token every parse step inspects.
    QString m_text;
    qsizetype m_at = 0;
    qsizetype m_lineStart = 0;
    int m_line = 1;
    Token m_token;
    bool m_failed = false;
    sys::Error m_error;
};

} // namespace

// Writes the whole value exactly as writeValue does at depth 0, so lists, collections and long
// binary data take several lines.
QString FormValue::toText() const
{
    QString out;
    writeValue(out, *this, 0);
    return out;
}

// A fresh Parser is used per call, so no state is carried between texts.
sys::Result<FormObject> parseFormText(const QByteArray &text)
{
    return Parser(text).run();
}

// The text is built as a QString and encoded as UTF-8 only at the end, matching what parseFormText
// decodes.
QByteArray formToText(const FormObject &form)
{
    QString out;
    writeObject(out, form, 0);
    return out.toUtf8();
}

} // namespace components
