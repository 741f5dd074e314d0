/*
 * Splits text lines into tokens under one of four rule sets and keeps them in a sliding window of
 * 21 slots. SetSyntax copies one row of the rules table into the member fields that readToken
 * consults. Start and Advance pull tokens one at a time through readToken, which walks Lines with
 * m_line and m_col and hands strings, character codes, escapes and words to the read helpers.
 * Token and SetToken reach the window by position, where position 0, the current token, is slot
 * 10. m_fill tracks how many read tokens remain ahead of the current one, and Ended depends on it.
 */
#include "platform/data/scanner.h"

#include "platform/data/stringutils.h"

namespace data {

namespace {

// One row per syntax: the operator list is blank-separated, and each block-comment item has the
// form "start-end", with several items joined by commas.
struct SyntaxRules {
    const char *operators;
    char stringQuote, escapeChar, charQuote;
    const char *lineComment;
    const char *blockComments;
};

// Rows 1 to 4 are chosen by SetSyntax(n) as rules[n - 1]. Every row lists both quote characters as
// operators, because readToken reaches its string and character readers only through the
// single-character operator test.
const SyntaxRules rules[4] = {
    {"( ) [ ] + - * / = < > ! ; , @ ' \" : . := >= <= <> { } // (* *) #", '\'', '#', '\'', "//",
     "(*-*),{-}"},
    {"( ) [ ] + - * / = < > ! ; , @ ' \" : . := >= <= != { } // # /* */ ->", '"', '\\', '\'', "//",
     "/*-*/"},
    {"( ) [ ] + - * / = < > ! ; , @ ' \" : . := >= <= <> != { } // # /* */ ->", '\'', '\\', '\'', "//",
     "/*-*/"},
    {"( ) [ ] + - * / = < > ! ; , @ ' \" : . := >= <= != { } # -> =~", '"', '\\', '\'', "#", ""},
};

// Codes 65 to 122 cover 'A' through 'z'. Only a word whose first character is in this range is
// looked up in the word lists.
bool isWordStart(QChar ch)
{
    return ch.unicode() >= 65 && ch.unicode() <= 122;
}

// Gives the tkNumber verdict for a word that does not start like an identifier.
bool readsAsNumber(const QString &word)
{
    // A "$" word counts as hexadecimal only with 1 to 8 hex digits after the sign, so "$FF" passes
    // while "$" alone or "$123456789" fails.
    if (word.startsWith(u'$')) {
        if (word.size() < 2 || word.size() > 9)
            return false;
        for (int i = 1; i < word.size(); ++i)
            if (!IsHexDigit(word.at(i)))
                return false;
        return true;
    }
    // Whole integers such as "42" or "-7" are accepted at once.
    bool ok = false;
    word.toLongLong(&ok);
    if (ok)
        return true;
    // Before the floating-point parse, any character other than a digit, ".", "e", "E", "+" or "-"
    // rejects the word.
    for (QChar ch : word)
        if (!IsDigit(ch) && ch != u'.' && ch != u'e' && ch != u'E' && ch != u'+' && ch != u'-')
            return false;
    word.toDouble(&ok);
    return ok;
}

} // namespace

// m_syntax starts at 0, so this call is never skipped as a repeat and always loads row 1.
TKScanner::TKScanner()
{
    SetSyntax(1);
}

void TKScanner::SetSyntax(int syntax)
{
    // Asking for the syntax already in force returns early, which leaves any block comments set
    // since then in place.
    if (syntax < 1 || syntax > 4 || syntax == m_syntax)
        return;
    m_syntax = syntax;
    const SyntaxRules &r = rules[syntax - 1];
    m_operators = QString::fromLatin1(r.operators);
    m_stringQuote = QChar::fromLatin1(r.stringQuote);
    m_escapeChar = QChar::fromLatin1(r.escapeChar);
    m_charQuote = QChar::fromLatin1(r.charQuote);
    m_lineComment = QString::fromLatin1(r.lineComment);
    // The lists are cleared first because SetBlockComments returns early when the text equals the
    // current pairs. Row 4's empty text then keeps an empty list instead of leaving the previous
    // syntax's pairs in place.
    m_blockStarts.clear();
    m_blockEnds.clear();
    SetBlockComments(QString::fromLatin1(r.blockComments));
}

// After this, Start must be called again, because the read position and the window still refer to
// the old lines.
void TKScanner::SetText(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    Lines = t.split(u'\n');
    // A final line end adds no empty last line, so "a\nb\n" gives two lines and "" gives none.
    if (t.endsWith(u'\n'))
        Lines.removeLast();
}

QString TKScanner::BlockComments() const
{
    QStringList items;
    for (int i = 0; i < m_blockStarts.size(); ++i)
        items << m_blockStarts.at(i) + u'-' + m_blockEnds.at(i);
    return items.join(u',');
}

// Text that equals the current pairs changes nothing. Otherwise both lists are rebuilt together,
// so that index i of one always matches index i of the other.
void TKScanner::SetBlockComments(const QString &text)
{
    if (text == BlockComments())
        return;
    QStringList items;
    SplitCommaList(text, items);
    m_blockStarts.clear();
    m_blockEnds.clear();
    for (const QString &item : items) {
        // Only the first "-" splits an item, so "(*-*)" gives start "(*" and end "*)".
        const int dash = item.indexOf(u'-');
        if (dash < 0)
            continue;
        m_blockStarts << item.left(dash);
        m_blockEnds << item.mid(dash + 1);
    }
}

// Slots 10 to 20 receive up to eleven tokens. m_fill ends one below the count read: 10 for a full
// window, and -1 when the text has no tokens, so Ended is true at once.
void TKScanner::Start()
{
    m_line = 0;
    m_col = 1;
    m_lineOffset = 0;
    m_queue.fill(TKToken());
    m_fill = -1;
    for (int i = 10; i <= 20; ++i) {
        if (!readToken(m_queue[i]))
            break;
        ++m_fill;
    }
}

// Slot 0 falls off the back, and every slot moves one step toward it.
void TKScanner::Advance()
{
    for (int i = 0; i < 20; ++i)
        m_queue[i] = m_queue[i + 1];
    m_queue[20] = TKToken();
    // Once an earlier read came up short, m_fill is below 10, no further reads are attempted, and
    // each Advance lowers m_fill by one. With three tokens in all, Start leaves m_fill at 2, and
    // three Advances bring it to -1.
    if (m_fill < 10 || !readToken(m_queue[20]))
        --m_fill;
}

void TKScanner::checkIndex(int i)
{
    if (i < -10 || i > 10)
        throw EKScannerError(QStringLiteral("Token %1 is not available").arg(i));
}

// Position i maps to slot i + 10, so -10 is the oldest kept token and 10 is the furthest read
// ahead.
TKToken TKScanner::Token(int i) const
{
    checkIndex(i);
    return m_queue[i + 10];
}

void TKScanner::SetToken(int i, const TKToken &token)
{
    checkIndex(i);
    m_queue[i + 10] = token;
}

int TKScanner::PosFrom(const QString &sub, const QString &text, int from)
{
    if (sub.isEmpty())
        return 0;
    // from is 1-based, and values below 1 search from the start. Finding "b" in "abc" from 1
    // returns 2.
    const int at = text.indexOf(sub, from < 1 ? 0 : from - 1);
    return at < 0 ? 0 : at + 1;
}

bool TKScanner::isOperatorText(const QString &text) const
{
    // The test is a substring match on the blank-separated list. A two-character pair therefore
    // matches only when it appears with no blank between its characters, as ":=" does.
    return !text.isEmpty() && !text.contains(u' ') && m_operators.contains(text);
}

void TKScanner::nextLine()
{
    // Two is added per line end whatever Lines was split from. This keeps Offset in step with the
    // two-characters-per-line-end rule stated for TKToken.
    m_lineOffset += Lines.at(m_line).size() + 2;
    ++m_line;
    m_col = 1;
}

// Named escapes map to control characters. A digit starts a run of up to three characters read as
// octal, and "x" reads up to three hex digits, with none giving character 0. Any other character
// stands for itself, so "\\" gives "\". An escape at line end gives an empty string.
QString TKScanner::readEscape(const QString &s, int &pos) const
{
    // pos is at the character after the escape character.
    if (pos >= s.size())
        return QString();
    const QChar ch = s.at(pos++);
    switch (ch.unicode()) {
    case 'a': return QString(QChar(7));
    case 'b': return QString(QChar(8));
    case 'f': return QString(QChar(12));
    case 'n': return QString(QChar(10));
    case 'r': return QString(QChar(13));
    case 't': return QString(QChar(9));
    case 'v': return QString(QChar(11));
    default: break;
    }
    if (IsDigit(ch)) {
        QString run(ch);
        while (run.size() < 3 && pos < s.size() && IsHexDigit(s.at(pos)))
            run += s.at(pos++);
        return QString(QChar(OctToInt(run)));
    }
    if (ch == u'x') {
        QString run;
        while (run.size() < 3 && pos < s.size() && IsHexDigit(s.at(pos)))
            run += s.at(pos++);
        return QString(QChar(run.isEmpty() ? 0 : HexToInt(run)));
    }
    return QString(ch);
}

// Reads "#" followed by decimal digits or "$" and hex digits. "#10" gives character 10, "#$0A"
// gives the same, and a bare "#" gives character 0.
QString TKScanner::readCharCode(const QString &s, int &pos) const
{
    // pos is at "#".
    const int begin = pos++;
    QString run;
    while (pos < s.size() && (IsDigit(s.at(pos)) || s.at(pos) == u'$'))
        run += s.at(pos++);
    int code = 0;
    if (run.startsWith(u'$'))
        code = HexToInt(run.mid(1));
    else
        code = StrToIntOrZero(run);
    // Only codes 0 to 255 are accepted; anything else throws with the literal text as read.
    if (code < 0 || code >= 256)
        throw EKScannerError(u'"' + s.mid(begin, pos - begin) + QStringLiteral("\" not a character"));
    return QString(QChar(code));
}

// Reads a run of adjacent pieces such as 'ab'#10'cd' into one value. The run stops at the first
// character that is neither a quote nor "#".
bool TKScanner::readPascalString(const QString &s, int &pos, QString &value) const
{
    for (;;) {
        if (pos < s.size() && s.at(pos) == m_stringQuote) {
            ++pos;
            bool closed = false;
            while (pos < s.size()) {
                if (s.at(pos) == m_stringQuote) {
                    // A doubled quote inside the string adds one quote and does not close it, so
                    // 'it''s' reads as it's.
                    if (pos + 1 < s.size() && s.at(pos + 1) == m_stringQuote) {
                        value += m_stringQuote;
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                value += s.at(pos++);
            }
            if (!closed)
                return false;
        } else if (pos < s.size() && s.at(pos) == u'#') {
            value += readCharCode(s, pos);
        } else {
            return true;
        }
    }
}

// pos starts on the opening quote. The function returns false with the partial value when the line
// ends before a closing quote, because strings never span lines.
bool TKScanner::readCString(const QString &s, int &pos, QString &value) const
{
    ++pos; // opening quote
    while (pos < s.size()) {
        const QChar ch = s.at(pos);
        if (ch == m_escapeChar) {
            ++pos;
            value += readEscape(s, pos);
        } else if (ch == m_stringQuote) {
            // Only the SQL syntax also accepts a doubled quote as an embedded quote. The escape
            // character works in syntaxes 2, 3 and 4.
            if (m_syntax == 3 && pos + 1 < s.size() && s.at(pos + 1) == m_stringQuote) {
                value += m_stringQuote;
                pos += 2;
                continue;
            }
            ++pos;
            return true;
        } else {
            value += ch;
            ++pos;
        }
    }
    return false;
}

// Reads one plain or escaped character between the quotes.
QString TKScanner::readCharLiteral(const QString &s, int &pos) const
{
    ++pos; // opening quote
    QString ch;
    if (pos < s.size()) {
        if (s.at(pos) == m_escapeChar) {
            ++pos;
            ch = readEscape(s, pos);
        } else {
            ch = s.at(pos++);
        }
    }
    if (pos < s.size() && s.at(pos) == m_charQuote) {
        ++pos;
        return ch;
    }
    // Without a closing quote the token's text is character 0, and pos stays after whatever was
    // read.
    return QString(QChar(0));
}

// The lists are tried in a fixed order: Keywords, then WordList1, then WordList2. A word in two
// lists gets the first kind.
quint8 TKScanner::wordKind(const QString &word) const
{
    if (isWordStart(word.at(0))) {
        if (TextInList(word, Keywords))
            return tkKeyword;
        if (TextInList(word, WordList1))
            return tkWord1;
        if (TextInList(word, WordList2))
            return tkWord2;
        return tkIdentifier;
    }
    return readsAsNumber(word) ? tkNumber : tkNone;
}

// Returns false only when the lines run out, and in that case token is left untouched. Blanks,
// line comments and block comments are skipped first, because each of them restarts the loop.
bool TKScanner::readToken(TKToken &token)
{
    for (;;) {
        if (m_line >= Lines.size())
            return false;
        const QString &s = Lines.at(m_line);
        const int c = m_col - 1;
        // A line comment makes the rest of the line be ignored.
        if (c >= s.size() || (!m_lineComment.isEmpty() && s.mid(c).startsWith(m_lineComment))) {
            nextLine();
            continue;
        }
        // The first matching start in list order wins.
        int block = -1;
        for (int i = 0; i < m_blockStarts.size() && block < 0; ++i)
            if (!m_blockStarts.at(i).isEmpty() && s.mid(c).startsWith(m_blockStarts.at(i)))
                block = i;
        if (block >= 0) {
            const QString &end = m_blockEnds.at(block);
            // The search for the end begins one character past the start. If the end is not found,
            // following lines are searched from their beginning, and reaching the end of the text
            // inside a comment yields no token.
            int at = s.indexOf(end, c + 1);
            while (at < 0) {
                nextLine();
                if (m_line >= Lines.size())
                    return false;
                at = Lines.at(m_line).indexOf(end);
            }
            // Scanning resumes just after the closing text, still on the line where it was found.
            m_col = at + end.size() + 1;
            continue;
        }
        if (IsBlankChar(s.at(c))) {
            ++m_col;
            continue;
        }

        // The token is reset here, so no field carries over from the previous token.
        token = TKToken();
        token.Line = m_line;
        token.StartCol = m_col;
        token.Offset = m_lineOffset + c;
        int pos = c;
        const QChar ch = s.at(c);
        // Two-character operators are tried first, so ":=" becomes one token rather than ":"
        // followed by "=".
        const bool two = c + 1 < s.size() && !IsBlankChar(s.at(c + 1)) && isOperatorText(s.mid(c, 2));
        if (two) {
            token.Kind = tkOperator;
            token.Text = s.mid(c, 2);
            pos = c + 2;
        } else if (isOperatorText(QString(ch))) {
            if (ch == m_stringQuote) {
                QString value;
                // A Pascal string may chain pieces with "#" codes. In syntax 1 "#" is also the
                // escape character, which the next branch reads as a character-code token.
                const bool ok = m_syntax == 1 ? readPascalString(s, pos, value) : readCString(s, pos, value);
                token.Kind = ok ? tkString : tkNone;
                token.Text = value;
            } else if (m_syntax == 1 && ch == m_escapeChar) {
                token.Kind = tkChar;
                token.Text = readCharCode(s, pos);
            } else if (m_syntax == 2 && ch == m_charQuote) {
                token.Kind = tkChar;
                token.Text = readCharLiteral(s, pos);
            } else {
                token.Kind = tkOperator;
                token.Text = ch;
                pos = c + 1;
            }
        } else {
            // A word runs until a blank or any single-character operator.
            while (pos < s.size() && !IsBlankChar(s.at(pos)) && !isOperatorText(QString(s.at(pos))))
                ++pos;
            token.Text = s.mid(c, pos - c);
            token.Kind = wordKind(token.Text);
        }
        // EndCol is 1-based and points just past the token. For a token that starts at c = 0 and
        // has length 3, StartCol is 1 and EndCol is 4.
        token.EndCol = pos + 1;
        token.LowerText = token.Text.toLower();
        m_col = pos + 1;
        return true;
    }
}

} // namespace data
