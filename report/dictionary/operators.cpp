/*
 * Holds the built-in condition operators as one static table, with the lookups over it. Each row
 * gives a name and a display text, a template with @f in the place of the field and @1, @2 in the
 * place of values, the field types it applies to, and optional replacement templates for SQL
 * Server and SQLite. The type sets at the top are shared by the rows. DefaultOperators builds the
 * table on its first call, FindDefaultOperator indexes it by lower-cased name, and
 * DefaultOperatorRows lists it as name=text lines.
 */
#include "report/dictionary/operators.h"

#include <QHash>

using data::FieldType;

namespace {

// The sets of field types the defaults apply to.
const TAppliedTypes S{FieldType::ftString,   FieldType::ftSmallint,   FieldType::ftInteger,  FieldType::ftWord,
                      FieldType::ftBoolean,  FieldType::ftFloat,      FieldType::ftCurrency, FieldType::ftBCD,
                      FieldType::ftDate,     FieldType::ftTime,       FieldType::ftDateTime, FieldType::ftAutoInc,
                      FieldType::ftFixedChar, FieldType::ftWideString, FieldType::ftLargeint, FieldType::ftTimeStamp};
// SB is S without ftBoolean and serves the ordering rows (less, greater, between), so this table
// offers a boolean field only Equal, NotEqual, IsNull, InList and NotInList.
const TAppliedTypes SB = [] {
    TAppliedTypes s = S;
    s.exclude(FieldType::ftBoolean);
    return s;
}();
// SM is S plus the memo types, and only IsNull uses it; a memo field thus gets IsNull and the LIKE
// rows of T, but no equality or ordering row.
const TAppliedTypes SM = S | TAppliedTypes{FieldType::ftMemo, FieldType::ftFmtMemo};
// T holds the text types for the four LIKE rows, whose templates put % after @1 for starts-with
// and on both sides of @1 for contains.
const TAppliedTypes T{FieldType::ftString, FieldType::ftMemo, FieldType::ftFmtMemo, FieldType::ftFixedChar,
                      FieldType::ftWideString};
// D holds only ftDate and ftDateTime, and every row from WeekEqual to the end uses it, including
// SubQuery, IsNotNull and IntegerBetween; ftTime and ftTimeStamp, though they are in S, get none
// of those rows.
const TAppliedTypes D{FieldType::ftDate, FieldType::ftDateTime};
// B is S plus blob, memo, fmtmemo and dataset; it contains every other set here, no row uses it,
// and of the code here only defaultAppliedTypes reads it.
const TAppliedTypes B = S | TAppliedTypes{FieldType::ftBlob, FieldType::ftMemo, FieldType::ftFmtMemo, FieldType::ftDataSet};

} // namespace

// Answers B by value, so a caller may change its copy without touching the shared set.
TAppliedTypes TDSOperator::defaultAppliedTypes()
{
    return B;
}

// The table is a function-local static, so it is built once, on the first call, and C++ makes that
// initialization thread-safe. The templates differ in quoting: the comparison and LIKE rows put
// '@1' in quotes inside the template, while the list rows and the week, month, year and quarter
// rows leave @1 bare. Rows with the joining word 'and' are exactly those that take two values, @1
// and @2. Only InList and NotInList take vkList. The last number pairs a row with its negation:
// InList and NotInList share 0, Between and NotBetween share 3, and -1 means no pair.
const QList<TDefaultOperator> &DefaultOperators()
{
    // name, display text, stored template, joining word, applies to, value kind, what
    // SQL Server runs instead, what SQLite runs, optional pair.
    static const QList<TDefaultOperator> rows{
        {"Equal", "is equal to", "@f = '@1'", "", S, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"NotEqual", "is not equal to", "@f <> '@1'", "", S, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"LessThan", "is less than", "@f < '@1'", "", SB, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"LessOrEqual", "is less than or equal to", "@f <= '@1'", "", SB, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"GreaterThan", "is greater than", "@f >'@1'", "", SB, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"GreaterOrEqual", "is greater than or equal to", "@f >= '@1'", "", SB, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"IsNull", "is null", "@f is null", "", SM, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"InList", "is in list", "@f in (@1)", "", S, TValueKind::vkList, nullptr, nullptr, 0},
        {"NotInList", "is not in list", "NOT (@f in (@1))", "", S, TValueKind::vkList, nullptr, nullptr, 0},
        {"StartsWith", "starts with", "@f like '@1%'", "", T, TValueKind::vkScalar, nullptr, nullptr, 1},
        {"NotStartsWith", "does not start with", "not(@f like '@1%')", "", T, TValueKind::vkScalar, nullptr, nullptr, 1},
        {"Contains", "contains", "@f like '%@1%'", "", T, TValueKind::vkScalar, nullptr, nullptr, 2},
        {"NotContains", "does not contain", "not(@f like '%@1%')", "", T, TValueKind::vkScalar, nullptr, nullptr, 2},
        {"Between", "is between", "@f between '@1' and '@2'", "and", SB, TValueKind::vkScalar, nullptr, nullptr, 3},
        {"NotBetween", "is not between", "NOT (@f between '@1' and '@2')", "and", SB, TValueKind::vkScalar, nullptr, nullptr, 3},
        {"WeekEqual", "is in week", "DATEPART ( WEEK, @f ) = @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"WeekNotEqual", "is not in week", "NOT ( DATEPART ( WEEK, @f ) = @1 )", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"WeekBetween", "is week between", "DATEPART ( WEEK, @f ) between @1 and @2", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"WeekNotBetween", "is week not between", "NOT ( DATEPART ( WEEK, @f ) between @1 and @2 )", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"WeekGreaterOrEqual", "week greater or equal", "DATEPART ( WEEK, @f ) >= @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"WeekGreater", "week greater", "DATEPART ( WEEK, @f ) > @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"WeekLessOrEqual", "week less or equal", "DATEPART ( WEEK, @f ) <= @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"WeekLess", "week less", "DATEPART ( WEEK, @f ) < @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"MonthEqual", "is in month", "DATEPART ( MONTH, @f ) = @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"MonthNotEqual", "is not in month", "NOT ( DATEPART ( MONTH, @f ) = @1 )", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"MonthBetween", "is month between", "DATEPART ( MONTH, @f ) between @1 and @2", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"MonthNotBetween", "is month not between", "NOT ( DATEPART ( MONTH, @f ) between @1 and @2 )", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"MonthGreaterOrEqual", "month greater or equal", "DATEPART ( MONTH, @f ) >= @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"MonthGreater", "month greater", "DATEPART ( MONTH, @f ) > @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"MonthLessOrEqual", "month less or equal", "DATEPART ( MONTH, @f ) <= @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"MonthLess", "month less", "DATEPART ( MONTH, @f ) < @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"YearEqual", "is in year", "DATEPART ( YEAR, @f ) = @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"YearNotEqual", "is not in year", "NOT ( DATEPART ( YEAR, @f ) = @1 )", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"YearBetween", "is year between", "DATEPART ( YEAR, @f ) between @1 and @2", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"YearNotBetween", "is year not between", "NOT ( DATEPART ( YEAR, @f ) between @1 and @2 )", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"YearGreaterOrEqual", "year greater or equal", "DATEPART ( YEAR, @f ) >= @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"YearGreater", "year greater", "DATEPART ( YEAR, @f ) > @1 ", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"YearLessOrEqual", "year less or equal", "DATEPART ( YEAR, @f ) <= @1 ", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"YearLess", "year less", "DATEPART ( YEAR, @f ) < @1 ", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"QuarterEqual", "is in quarter", "DATEPART ( QUARTER, @f ) = @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"QuarterNotEqual", "is not in quarter", "NOT ( DATEPART ( QUARTER, @f ) = @1 )", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"QuarterBetween", "is quarter between", "DATEPART ( QUARTER, @f ) between @1 and @2", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"QuarterNotBetween", "is quarter not between", "NOT ( DATEPART ( QUARTER, @f ) between @1 and @2 )", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"QuarterGreaterOrEqual", "quarter greater or equal", "DATEPART ( QUARTER, @f ) >= @1", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"QuarterGreater", "quarter greater", "DATEPART ( QUARTER, @f ) > @1 ", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"QuarterLessOrEqual", "quarter less or equal", "DATEPART ( QUARTER, @f ) <= @1 ", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"QuarterLess", "quarter less", "DATEPART ( QUARTER, @f ) < @1 ", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"SubQuery", "is in Sub Query", "@f in (@1)", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"BetweenQuoted", "Between", "@f between '@1' and '@2'", "and", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"IsNotNull", "is not null", "@f is not null", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"Today", "Today", "@f = round(  (convert( float, getdate())  ), 0, 1)", "", D, TValueKind::vkScalar, "CONVERT ( date, @f ) = CONVERT ( date, GETDATE() )", "date( @f ) = date( GETDATE() )", -1},
        {"Past", "Past", "@f < round(  (convert( float, getdate())  ) , 0, 1)", "", D, TValueKind::vkScalar, nullptr, "julianday( @f ) < julianday( date( GETDATE() ) )", -1},
        {"Future", "Future", "@f > round(  (convert( float, getdate())  ) , 0, 1)", "", D, TValueKind::vkScalar, nullptr, "julianday( @f ) > julianday( date( GETDATE() ) )", -1},
        {"Yesterday", "Yesterday", "@f = ( round(  (convert( float, getdate())  ) , 0, 1) - 1)", "", D, TValueKind::vkScalar, "CONVERT ( date, @f ) = DATEADD ( day, -1, CONVERT ( date, GETDATE() ) )", "date( @f ) = date( GETDATE(), '-1 day' )", -1},
        {"Tomorrow", "Tomorrow", "@f = ( round(  (convert( float, getdate())  ) , 0, 1) + 1)", "", D, TValueKind::vkScalar, "CONVERT ( date, @f ) = DATEADD ( day, 1, CONVERT ( date, GETDATE() ) )", "date( @f ) = date( GETDATE(), '+1 day' )", -1},
        {"ThisWeek", "ThisWeek", "DATEPART ( WEEK, @f ) = DATEPART( WEEK, GETDATE() ) and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"NextWeek", "NextWeek", "DATEPART ( WEEK, @f ) = ( DATEPART( WEEK, GETDATE() ) + 1 ) and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, "DATEDIFF ( WEEK, GETDATE(), @f ) = 1", nullptr, -1},
        {"PrevWeek", "PrevWeek", "DATEPART ( WEEK, @f ) = ( DATEPART( WEEK, GETDATE() ) - 1 ) and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, "DATEDIFF ( WEEK, GETDATE(), @f ) = -1", nullptr, -1},
        {"IntegerBetween", "Between integer numbers", "(isnumeric(@f) = 1) and (convert (int, @f) between @1 and @2) ", "and", D, TValueKind::vkScalar, "TRY_CONVERT ( int, @f ) between @1 and @2 ", nullptr, -1},
        {"ThisMonth", "ThisMonth", "DATEPART ( MONTH, @f ) = DATEPART( MONTH, GETDATE() ) and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"NextMonth", "NextMonth", "DATEPART ( MONTH, @f ) = ( DATEPART( MONTH, GETDATE() )+ 1 )  and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, "DATEDIFF ( MONTH, GETDATE(), @f ) = 1", nullptr, -1},
        {"LastMonth", "LastMonth", "DATEPART ( MONTH, @f ) = ( DATEPART( MONTH, GETDATE() )- 1 )  and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, "DATEDIFF ( MONTH, GETDATE(), @f ) = -1", nullptr, -1},
        {"ThisQuarter", "ThisQuarter", "DATEPART ( QUARTER, @f ) = DATEPART( QUARTER, GETDATE() ) and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"NextQuarter", "NextQuarter", "DATEPART ( QUARTER, @f ) = ( DATEPART( QUARTER, GETDATE() ) + 1) and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, "DATEDIFF ( QUARTER, GETDATE(), @f ) = 1", nullptr, -1},
        {"LastQuarter", "LastQuarter", "DATEPART ( QUARTER, @f ) = ( DATEPART( QUARTER, GETDATE() ) - 1)  and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, "DATEDIFF ( QUARTER, GETDATE(), @f ) = -1", nullptr, -1},
        {"30DaysAgo", "30DaysAgo", "DATEDIFF ( day, @f, round(  (convert( float, getdate())  ), 0, 1) )  between 0 and 30", "", D, TValueKind::vkScalar, nullptr, "DATEDIFF ( 'day', @f, GETDATE() )  between 0 and 30", -1},
        {"60DaysAgo", "60DaysAgo", "DATEDIFF ( day, @f, round(  (convert( float, getdate())  ), 0, 1) )  between 0 and 60", "", D, TValueKind::vkScalar, nullptr, "DATEDIFF ( 'day', @f, GETDATE() )  between 0 and 60", -1},
        {"90DaysAgo", "90DaysAgo", "DATEDIFF ( day, @f, round(  (convert( float, getdate())  ), 0, 1) )  between 0 and 90", "", D, TValueKind::vkScalar, nullptr, "DATEDIFF ( 'day', @f, GETDATE() )  between 0 and 90", -1},
        {"NotSubQuery", "is not in Sub Query", "@f not in (@1)", "", D, TValueKind::vkScalar, nullptr, nullptr, -1},
        {"Last6Month", "Last6Month", "DATEPART ( MONTH, @f ) >= ( DATEPART( MONTH, GETDATE() )- 6 )  and DATEPART ( YEAR, @f ) = DATEPART( YEAR, GETDATE() )", "", D, TValueKind::vkScalar, "DATEDIFF ( MONTH, GETDATE(), @f ) >= -6 and DATEPART ( YEAR, @f ) <= DATEPART( YEAR, GETDATE() )", nullptr, -1},
    };
    // A nullptr in either dialect column means the table has no replacement for that server: Today
    // and Yesterday have both, Past and the DaysAgo rows have only SQLite, and NextWeek,
    // IntegerBetween and Last6Month have only SQL Server. The rows never change after
    // construction, so references and pointers to them stay valid for the life of the program.
    return rows;
}

// Finds a row by name, ignoring case: both the stored names and the query are lower-cased, so
// 'between' and 'BETWEEN' reach the Between row while 'BetweenQuoted' stays separate. An unknown
// name answers nullptr, which is the default QHash::value gives for a pointer.
const TDefaultOperator *FindDefaultOperator(const QString &name)
{
    // Built once, on the first lookup; it stores the addresses of rows in the static table, and
    // these stay put because the table is never modified.
    static const QHash<QString, const TDefaultOperator *> byName = [] {
        QHash<QString, const TDefaultOperator *> h;
        // The names are plain ASCII, so reading them as Latin-1 changes nothing; if two names
        // differed only in case, insert would keep the later row.
        for (const TDefaultOperator &row : DefaultOperators())
            h.insert(QString::fromLatin1(row.name).toLower(), &row);
        return h;
    }();
    return byName.value(name.toLower());
}

// Produces one line per row in table order, with the name and the display text joined by '=', e.g.
// 'Equal=is equal to' then 'NotEqual=is not equal to'; templates, types and dialect texts are left
// out.
QStringList DefaultOperatorRows()
{
    QStringList rows;
    for (const TDefaultOperator &row : DefaultOperators())
        rows << QLatin1String(row.name) + u'=' + QLatin1String(row.displayText);
    return rows;
}
