/*
 * Provides the two fixed rule sets as function-local statics, each built once on first use, and
 * trims text by the blanks the chosen rules recognize.
 */
#include "platform/text/inirules.h"

namespace text {

const IniRules &IniRules::settings()
{
    // Fields are set in declaration order: comments start with any of ";#-/", only trimQueries is
    // true, and headerToLastBracket keeps its default of false.
    static const IniRules rules{QStringLiteral(";#-/"), false, false, false, false, true};
    return rules;
}

const IniRules &IniRules::profile()
{
    // Only ';' starts a comment, and every flag except trimQueries is true.
    static const IniRules rules{QStringLiteral(";"), true, true, true, true, false, true};
    return rules;
}

QString IniRules::trim(const QString &text) const
{
    if (!spaceAndTabOnly)
        return text.trimmed();
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace text
