#include "report/dictionary/sqlformats.h"

#include <QLocale>

TSQLFormats::TSQLFormats()
{
    // Qt's short formats carry two-digit years; the stored formats keep four.
    QString date = QLocale().dateFormat(QLocale::ShortFormat);
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    Date = date;
    Time = QLocale().timeFormat(QLocale::ShortFormat);
    DateTime = Date + u' ' + Time;
}
