/*
 * Decides whether a number format shows a date or time, either by its built-in id or by scanning
 * its format code for a date or time letter. The scan steps over quoted literals, escaped and
 * padding characters, and bracketed parts other than elapsed times.
 */
#include "platform/workbook/numberformat.h"

namespace workbook {

bool isBuiltinDateFormat(int formatId)
{
    // Four ranges of ids count; 23 to 26, for example, fall outside them.
    return (formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36)
        || (formatId >= 45 && formatId <= 47) || (formatId >= 50 && formatId <= 58);
}

bool isDateFormatCode(QStringView code)
{
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote, or an unclosed bracket at 366, makes the code count as no date.
            if (end < 0)
                return false;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the next character is shown literally or as padding
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                return false;
            // Elapsed times [h], [mm], [ss] are times; colours and conditions are not.
            const QStringView inner = code.sliced(i + 1, end - i - 1);
            if (!inner.isEmpty()) {
                const QChar first = inner[0].toLower();
                // "[hh]" and "[mm]" are elapsed times; "[Red]" and "[hm]" are not, since every
                // character must repeat the first, case aside.
                bool elapsed = first == QLatin1Char('h') || first == QLatin1Char('m') || first == QLatin1Char('s');
                for (QChar ch : inner)
                    elapsed = elapsed && ch.toLower() == first;
                if (elapsed)
                    return true;
            }
            i = end;
        } else {
            // "0.00" and "General" hold none of these letters and give false.
            switch (c.toLower().unicode()) {
            case 'd': case 'm': case 'y': case 'h': case 's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

} // namespace workbook
