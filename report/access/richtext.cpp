#include "report/access/richtext.h"

#include "platform/text/codec.h"

#include <vector>

namespace {

// Destination groups whose content is no text of the document.
bool isHiddenDestination(const QString &word)
{
    static const char *const hidden[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header",
                                         "footer", "listtable", "listoverridetable", "rsidtbl", "generator", "themedata"};
    for (const char *h : hidden) {
        if (word == QLatin1String(h))
            return true;
    }
    return false;
}

} // namespace

QString StripRichText(const QString &text)
{
    if (!text.startsWith(QLatin1String("{\\rtf")))
        return text;
    const text::Codec codec;
    QString out;
    // The bottom entry is never popped, so a '}' with no matching '{' cannot empty the stack.
    std::vector<bool> hiddenStack{false};
    int skipAfterUnicode = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        const bool hidden = hiddenStack.back();
        if (c == QLatin1Char('{')) {
            hiddenStack.push_back(hidden);
            ++i;
        } else if (c == QLatin1Char('}')) {
            if (hiddenStack.size() > 1)
                hiddenStack.pop_back();
            ++i;
        } else if (c == QLatin1Char('\\')) {
            ++i;
            if (i >= n)
                break;
            const QChar next = text.at(i);
            if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
                if (!hidden)
                    out += next;
                ++i;
            } else if (next == QLatin1Char('*')) {
                // "\*" marks the current group as an ignorable destination, so everything up to
                // its closing brace is dropped.
                hiddenStack.back() = true;
                ++i;
            } else if (next == QLatin1Char('\'')) {
                const bool ok = i + 2 < n + 1;
                const QString hex = ok ? text.mid(i + 1, 2) : QString();
                bool parsed = false;
                const int code = hex.toInt(&parsed, 16);
                if (parsed && !hidden && skipAfterUnicode == 0)
                    out += codec.decode(QByteArray(1, char(code)));
                if (skipAfterUnicode > 0)
                    --skipAfterUnicode;
                // The position moves past the quote and the hex digits actually read, which may be
                // fewer than two at the end of the text.
                i += 1 + hex.size();
            } else if (next.isLetter()) {
                const qsizetype start = i;
                while (i < n && text.at(i).isLetter())
                    ++i;
                const QString word = text.mid(start, i - start);
                const qsizetype numberStart = i;
                // An optional '-' or run of digits after the word is its numeric parameter. When
                // there is none, toInt on the empty text gives 0.
                if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i).isDigit())) {
                    ++i;
                    while (i < n && text.at(i).isDigit())
                        ++i;
                }
                const int number = text.mid(numberStart, i - numberStart).toInt();
                // One space after a control word only ends the word and is not part of the text.
                if (i < n && text.at(i) == QLatin1Char(' '))
                    ++i;
                if (isHiddenDestination(word)) {
                    hiddenStack.back() = true;
                } else if (!hidden) {
                    if (word == QLatin1String("par") || word == QLatin1String("line"))
                        out += QLatin1Char('\n');
                    else if (word == QLatin1String("tab"))
                        out += QLatin1Char('\t');
                    else if (word == QLatin1String("u")) {
                        out += QChar(char16_t(number < 0 ? number + 65536 : number));
                        skipAfterUnicode = 1;
                    }
                }
            } else {
                // Any other control symbol is skipped together with the character that follows the
                // backslash.
                ++i;
            }
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Raw line breaks in rich text carry no meaning, so they are dropped. Only \par and
            // \line produce breaks.
            ++i;
        } else {
            if (!hidden) {
                if (skipAfterUnicode > 0)
                    --skipAfterUnicode;
                else
                    out += c;
            }
            ++i;
        }
    }
    // A last paragraph mark ends the document rather than adding a line.
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}
