#pragma once
// TKScanner splits a multi-line text into tokens under one of four lexical syntaxes
// (1 Pascal-like, 2 C-like, 3 SQL, 4 script) and offers them through a window of ten
// tokens behind and ten ahead of the current one.
#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace data {

/// A scanner failure (a token position out of the window, a character code of 256 or
/// more); the message is the text the user sees.
class EKScannerError : public std::runtime_error {
public:
    explicit EKScannerError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

/// Token kinds.
enum TKTokenKind : quint8 {
    tkNone = 0,       ///< nothing, or an error (unterminated string, unreadable word)
    tkIdentifier = 1,
    tkKeyword = 2,    ///< a word of Keywords
    tkOperator = 3,
    tkChar = 4,       ///< character literal or character code
    tkString = 5,     ///< string literal; Text holds its value
    tkNumber = 6,
    tkWord1 = 7,      ///< a word of WordList1
    tkWord2 = 8,      ///< a word of WordList2
};

/// One token. Line is 0-based; columns are 1-based, EndCol just after the token; Offset
/// is 0-based in the whole text, counting two characters for each line end.
struct TKToken {
    quint8 Kind = tkNone;
    QString LowerText;
    QString Text;
    int Line = 0;
    int StartCol = 0;
    int EndCol = 0;
    int Offset = 0;
};

/// The tokenizer. Not copyable state is plain values, so a scanner may be copied.
class TKScanner {
public:
    /// Syntax 1 and empty lists.
    TKScanner();

    /// The source text, one entry per line.
    QStringList Lines;
    /// Words looked up (case ignored) for kinds 2, 7 and 8, in that order.
    QStringList Keywords, WordList1, WordList2;

    /// Sets the syntax (1 to 4); other values and the syntax in force change nothing.
    void SetSyntax(int syntax);
    int Syntax() const { return m_syntax; }
    /// Replaces Lines by the lines of text (CR LF, LF or CR end a line).
    void SetText(const QString &text);

    /// The blank-separated operator set of the syntax.
    const QString &Operators() const { return m_operators; }
    QChar StringQuote() const { return m_stringQuote; }
    QChar EscapeChar() const { return m_escapeChar; }
    QChar CharQuote() const { return m_charQuote; }
    const QString &LineComment() const { return m_lineComment; }
    /// Pairs "start-end" joined by ",".
    QString BlockComments() const;
    /// A comma text of "start-end" items; items without "-" are skipped.
    void SetBlockComments(const QString &text);

    /// Back to the first line and reads the first eleven tokens into positions 0 to 10.
    void Start();
    /// Shifts the window by one and reads the next token into position 10.
    void Advance();
    /// The current token has gone past the last one.
    bool Ended() const { return m_fill < 0; }

    /// A copy of the token at position i (-10 to 10); EKScannerError
    /// "Token %d is not available" for any other i.
    TKToken Token(int i) const;
    void SetToken(int i, const TKToken &token);
    quint8 CurrentKind() const { return m_queue[10].Kind; }
    QString CurrentText() const { return m_queue[10].Text; }
    QString CurrentLowerText() const { return m_queue[10].LowerText; }

    /// 1-based position of sub in text at or after from; 0 when none or sub is empty.
    static int PosFrom(const QString &sub, const QString &text, int from);

private:
    bool readToken(TKToken &token);
    bool isOperatorText(const QString &text) const;
    void nextLine();
    QString readEscape(const QString &s, int &pos) const;
    QString readCharCode(const QString &s, int &pos) const;
    bool readPascalString(const QString &s, int &pos, QString &value) const;
    bool readCString(const QString &s, int &pos, QString &value) const;
    QString readCharLiteral(const QString &s, int &pos) const;
    quint8 wordKind(const QString &word) const;
    static void checkIndex(int i);

    int m_syntax = 0;
    QString m_operators;
    QChar m_stringQuote, m_escapeChar, m_charQuote;
    QString m_lineComment;
    QStringList m_blockStarts, m_blockEnds;
    int m_line = 0, m_col = 1, m_lineOffset = 0;
    std::array<TKToken, 21> m_queue;
    int m_fill = -1;
};

} // namespace data
