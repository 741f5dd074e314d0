/*
 * Builds the refusals of a file over a limit: each is logged as a warning under the workbook
 * category, then returned as an Unsupported error.
 */
#include "platform/workbook/limits.h"

#include "platform/workbook/logging.h"

namespace workbook {

sys::Error overLimit(const QString &message, const QString &detail)
{
    qCWarning(lcWorkbook).noquote() << "refused:" << message << "-" << detail;
    return sys::makeError(sys::ErrorCode::Unsupported, message, detail);
}

sys::Error textTooLong(const QString &where)
{
    return overLimit(QStringLiteral("A text of the sheet is too long to read"),
                     QStringLiteral("%1: more than %2 characters").arg(where).arg(kMaxTextLength));
}

} // namespace workbook
