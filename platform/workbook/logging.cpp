/*
 * Defines the logging category that the workbook readers' warnings go to.
 */
#include "platform/workbook/logging.h"

Q_LOGGING_CATEGORY(lcWorkbook, "pranzel.workbook")
