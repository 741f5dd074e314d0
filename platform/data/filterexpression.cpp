/*
 * Parses filter text into a tree of AND, OR, NOT and comparison nodes and evaluates that tree
 * against one record at a time. The text is first split into tokens, each remembering its 1-based
 * column; a recursive-descent parser then builds the tree, resolving field names to indexes
 * through the caller's resolver and converting constants to the type of the field they meet.
 * Evaluation reads field values only through the caller's reader, so the tree holds no record data
 * and serves every record. Syntax, unknown-field and type-mismatch errors are all raised through
 * syntaxError as DatabaseError with a column.
 */
#include "platform/data/filterexpression.h"

#include "platform/data/databaseerror.h"
#include "platform/data/dataset.h"

#include <QDateTime>

namespace data {

namespace {

// AND, OR and NOT are keywords in any letter case; every other word becomes a Name.
enum class Tok { End, Name, Text, Number, Op, LParen, RParen, And, Or, Not };

struct Token {
    Tok kind = Tok::End;
    QString text;
    int pos = 0; // 1-based column
};

enum class CmpOp { Eq, Ne, Lt, Gt, Le, Ge };

// Always throws; the message names the column so the caller can point at the place in the text.
[[noreturn]] void syntaxError(const QString &what, int pos)
{
    throw DatabaseError(QStringLiteral("Filter expression: %1 at position %2").arg(what).arg(pos));
}

// Produces one token per quoted text, bracketed name, number, word, bracket or operator, and
// always appends an End token at column n+1 so the parser can peek past the last real token
// without a bounds check.
std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        Token t;
        t.pos = i + 1;
        if (c == QLatin1Char('\'')) {
            // A quote inside a quoted text is written twice.
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    // Example: 'it''s' yields the text it's.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) { t.text += QLatin1Char('\''); i += 2; continue; }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += s[i++];
            }
            if (!closed)
                syntaxError(QStringLiteral("unterminated text"), t.pos);
            t.kind = Tok::Text;
        } else if (c == QLatin1Char('[')) {
            // A bracketed name runs to the first ']' and may hold spaces or operator characters,
            // e.g. [Order Date]; the brackets are not part of the name.
            const int end = s.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                syntaxError(QStringLiteral("missing ']'"), t.pos);
            t.kind = Tok::Name;
            t.text = s.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())
                   || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i + 1 < n
                       && (s[i + 1].isDigit() || s[i + 1] == QLatin1Char('.'))
                       && (out.empty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen
                           || out.back().kind == Tok::And || out.back().kind == Tok::Or
                           || out.back().kind == Tok::Not))) {
            // A leading + or - belongs to the number only where an operand can start (at the
            // beginning or after an operator, '(', AND, OR or NOT): in A>-5 the -5 is one number,
            // while in A - 5 the '-' is an unexpected character.
            int j = i + 1;
            // Digits and dots are taken without checking their order, so 1.2.3 becomes one Number
            // token and is refused later as a bad number.
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            // The exponent is taken only when a digit follows e and its optional sign; in 1e the
            // number stops at 1 and e becomes a name.
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (s[k] == QLatin1Char('-') || s[k] == QLatin1Char('+')))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit())
                        ++j;
                }
            }
            t.kind = Tok::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            // Words may contain dots, so T.Amount is a single name.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('.')))
                ++j;
            t.text = s.mid(i, j - i);
            const QString up = t.text.toUpper();
            t.kind = up == QLatin1String("AND") ? Tok::And
                   : up == QLatin1String("OR")  ? Tok::Or
                   : up == QLatin1String("NOT") ? Tok::Not
                                                : Tok::Name;
            i = j;
        } else if (c == QLatin1Char('(')) {
            t.kind = Tok::LParen; ++i;
        } else if (c == QLatin1Char(')')) {
            t.kind = Tok::RParen; ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.kind = Tok::Op;
            t.text = c;
            ++i;
            // Only <>, <= and >= are joined into two-character operators; == becomes two '='
            // tokens.
            if (i < n && ((c == QLatin1Char('<') && (s[i] == QLatin1Char('>') || s[i] == QLatin1Char('=')))
                          || (c == QLatin1Char('>') && s[i] == QLatin1Char('=')))) {
                t.text += s[i];
                ++i;
            }
        } else {
            syntaxError(QStringLiteral("unexpected character '%1'").arg(c), t.pos);
        }
        out.push_back(t);
    }
    Token end;
    end.pos = n + 1;
    out.push_back(end);
    return out;
}

} // namespace

// And and Or use left and right, Not uses only left, and Compare uses the two-element arrays,
// where side 0 is the operand left of the operator.
struct FilterExpression::Node {
    enum class Kind { And, Or, Not, Compare } kind = Kind::Compare;
    std::unique_ptr<Node> left, right;
    // Compare: each side a field (index >= 0) or a constant.
    CmpOp op = CmpOp::Eq;
    // field[i] >= 0 marks a side read from the record at evaluation; otherwise constant[i] holds
    // the literal.
    int field[2] = {-1, -1};
    FieldType type[2] = {FieldType::ftUnknown, FieldType::ftUnknown};
    Variant constant[2];
};

namespace {

// Precedence runs OR below AND below NOT, with comparisons innermost, so NOT A=1 AND B=2 reads as
// (NOT (A=1)) AND (B=2); both binary operators group to the left.
class Parser {
public:
    Parser(std::vector<Token> tokens, const FilterExpression::FieldResolver &resolve)
        : m_t(std::move(tokens)), m_resolve(resolve) {}

    // Anything but End after a complete expression is an error, e.g. the second ')' in (A=1)) or
    // the second '=' in A=B=C.
    std::unique_ptr<FilterExpression::Node> parseAll()
    {
        auto node = parseOr();
        if (peek().kind != Tok::End)
            syntaxError(QStringLiteral("unexpected '%1'").arg(peek().text.isEmpty() ? QStringLiteral(")") : peek().text),
                        peek().pos);
        return node;
    }

private:
    using Node = FilterExpression::Node;
    const Token &peek() const { return m_t[m_i]; }
    Token take() { return m_t[m_i++]; }

    std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }
    std::unique_ptr<Node> parseOr()
    {
        auto l = parseAnd();
        while (peek().kind == Tok::Or) {
            take();
            l = binary(Node::Kind::Or, std::move(l), parseAnd());
        }
        return l;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseNot();
        while (peek().kind == Tok::And) {
            take();
            l = binary(Node::Kind::And, std::move(l), parseNot());
        }
        return l;
    }
    std::unique_ptr<Node> parseNot()
    {
        if (peek().kind == Tok::Not) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Not;
            // NOT recurses into itself, so NOT NOT A=1 nests two Not nodes, and a bracket may
            // follow it.
            n->left = parseNot();
            return n;
        }
        // A bracket restarts at the lowest precedence, so (A=1 OR B=2) AND C=3 keeps the OR
        // together.
        if (peek().kind == Tok::LParen) {
            take();
            auto n = parseOr();
            if (peek().kind != Tok::RParen)
                syntaxError(QStringLiteral("expected ')'"), peek().pos);
            take();
            return n;
        }
        return parseCompare();
    }
    // Consumes exactly one token for the given side; a number constant is stored as a double until
    // parseCompare converts it.
    void operand(Node &n, int side)
    {
        const Token t = take();
        switch (t.kind) {
        case Tok::Name: {
            const auto [index, type] = m_resolve(t.text);
            if (index < 0)
                syntaxError(QStringLiteral("field '%1' not found").arg(t.text), t.pos);
            n.field[side] = index;
            n.type[side] = type;
            break;
        }
        case Tok::Text:
            n.constant[side] = Variant(t.text);
            break;
        case Tok::Number: {
            bool ok = false;
            const double v = t.text.toDouble(&ok);
            if (!ok)
                syntaxError(QStringLiteral("bad number '%1'").arg(t.text), t.pos);
            n.constant[side] = Variant(v);
            break;
        }
        default:
            syntaxError(t.kind == Tok::End ? QStringLiteral("expression incomplete")
                                           : QStringLiteral("expected a field or a constant"),
                        t.pos);
        }
    }
    // A comparison is always operand, operator, operand; startPos is kept so a type mismatch
    // points at the comparison's start rather than at its constant.
    std::unique_ptr<Node> parseCompare()
    {
        auto n = std::make_unique<Node>();
        const int startPos = peek().pos;
        operand(*n, 0);
        const Token op = take();
        if (op.kind != Tok::Op)
            syntaxError(QStringLiteral("expected a comparison"), op.pos);
        n->op = op.text == QLatin1String("=")    ? CmpOp::Eq
              : op.text == QLatin1String("<>")   ? CmpOp::Ne
              : op.text == QLatin1String("<")    ? CmpOp::Lt
              : op.text == QLatin1String(">")    ? CmpOp::Gt
              : op.text == QLatin1String("<=")   ? CmpOp::Le
                                                 : CmpOp::Ge;
        operand(*n, 1);
        // A constant compared with a field takes the field's type once, here.
        for (int side = 0; side < 2; ++side) {
            const int other = 1 - side;
            if (n->field[side] >= 0 && n->field[other] < 0) {
                const ValueClass vc = valueClassOf(n->type[side]);
                // Example: for an ftInteger field Qty, Qty > '12' stores the integer 12, while Qty
                // > 'x' raises type mismatch. Text fields and types without a value class keep
                // constants as written, and field-to-field or constant-to-constant comparisons get
                // no conversion.
                if (vc != ValueClass::Text && vc != ValueClass::None) {
                    try {
                        // Size 0 and an empty field name suffice, because the DatabaseError it may
                        // raise is replaced just below by a positioned syntax error.
                        n->constant[other] = convertToFieldType(n->type[side], 0, n->constant[other], QString());
                    } catch (const DatabaseError &) {
                        syntaxError(QStringLiteral("type mismatch"), startPos);
                    }
                }
            }
        }
        return n;
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
    // Held by reference: the parser lives only inside parse, while the caller's resolver is still
    // alive.
    const FilterExpression::FieldResolver &m_resolve;
};

} // namespace

FilterExpression::~FilterExpression() = default;

std::unique_ptr<FilterExpression> FilterExpression::parse(const QString &text, const FieldResolver &resolve,
                                                          bool caseInsensitive, bool partialCompare)
{
    // Built with new because the constructor is private, which make_unique could not reach.
    std::unique_ptr<FilterExpression> e(new FilterExpression);
    e->m_caseInsensitive = caseInsensitive;
    e->m_partial = partialCompare;
    // The whole text is tokenized before parsing starts, so a lexical error anywhere is reported
    // before any grammar error.
    Parser p(tokenize(text), resolve);
    e->m_root = p.parseAll();
    return e;
}

namespace {

// Turns a three-way result (negative, zero, positive) into the truth of the operator, e.g. Le with
// 0 gives true.
bool compareResult(CmpOp op, int c)
{
    switch (op) {
    case CmpOp::Eq: return c == 0;
    case CmpOp::Ne: return c != 0;
    case CmpOp::Lt: return c < 0;
    case CmpOp::Gt: return c > 0;
    case CmpOp::Le: return c <= 0;
    case CmpOp::Ge: return c >= 0;
    }
    return false;
}

// And and Or short-circuit, so the right side's fields are not read once the left side decides.
bool evalNode(const FilterExpression::Node &n, const FilterExpression::ValueReader &value, bool ci, bool partial)
{
    using Kind = FilterExpression::Node::Kind;
    switch (n.kind) {
    case Kind::And: return evalNode(*n.left, value, ci, partial) && evalNode(*n.right, value, ci, partial);
    case Kind::Or: return evalNode(*n.left, value, ci, partial) || evalNode(*n.right, value, ci, partial);
    // Because a comparison with Null is false, NOT A=1 is true for a record whose A is Null.
    case Kind::Not: return !evalNode(*n.left, value, ci, partial);
    case Kind::Compare: break;
    }
    // Field sides are read through the reader on every call; constant sides were typed once at
    // parse time.
    const Variant a = n.field[0] >= 0 ? value(n.field[0]) : n.constant[0];
    const Variant b = n.field[1] >= 0 ? value(n.field[1]) : n.constant[1];
    // As in SQL, nothing compares with Null.
    if (a.isNullOrEmpty() || b.isNullOrEmpty())
        return false;
    // 'abc*' against a text field matches every text that starts with abc.
    if (partial && (n.op == CmpOp::Eq || n.op == CmpOp::Ne) && n.field[0] >= 0 && n.field[1] < 0
        && b.typeId() == QMetaType::QString) {
        // Applies only with the field on the left, a text constant on the right and = or <>:
        // Name='Sm*' matches Smith and Smyth, Name<>'Sm*' the rest, and 'Sm' without a trailing
        // '*' falls through to the plain comparison.
        const QString pattern = b.toString();
        if (pattern.endsWith(QLatin1Char('*'))) {
            const bool hit = a.toString().startsWith(pattern.chopped(1), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            return n.op == CmpOp::Eq ? hit : !hit;
        }
    }
    // Otherwise compareValues gives the three-way order, with case ignored when ci is set.
    return compareResult(n.op, DataSet::compareValues(a, b, ci));
}

} // namespace

// m_root is always set once parse has returned, so any expression it returned can be evaluated.
bool FilterExpression::evaluate(const ValueReader &value) const
{
    return evalNode(*m_root, value, m_caseInsensitive, m_partial);
}

} // namespace data
