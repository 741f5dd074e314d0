#pragma once
// How one family of INI files is read: the support library's settings and language
// files, or the profile files Gridwell reads and writes.
#include <QString>

namespace text {

/// The reading rules an IniDocument follows; the same lines are kept either way.
struct IniRules {
    /// Characters that start a comment line (after leading blanks).
    QString commentStarts;
    /// A NUL byte ends what a line says, as for readers of C strings.
    bool nulEndsLine = false;
    /// Only space and tab are blanks; otherwise every Unicode space is.
    bool spaceAndTabOnly = false;
    /// Values lose their surrounding blanks; otherwise a value is the raw text after "=".
    bool trimValues = false;
    /// "[Name" without "]" opens section "Name"; otherwise the line is kept as a plain one.
    bool openHeaderIsSection = false;
    /// Names asked for lose their surrounding blanks before the lookup.
    bool trimQueries = false;
    /// A header's name runs to the last "]" of its line, so a name holding "]" (a
    /// path such as "orders [v2].xlsx") reads back as written; otherwise to the first.
    bool headerToLastBracket = false;

    /// The support library's settings and language files.
    static const IniRules &settings();
    /// Gridwell's profile files (program settings, .xni, criteria).
    static const IniRules &profile();

    /// text without the blanks these rules drop at both ends.
    QString trim(const QString &text) const;
};

} // namespace text
