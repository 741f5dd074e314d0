/*
 * Defines the lcReports logging category that the header declares.
 */
#include "report/reports/logging.h"

Q_LOGGING_CATEGORY(lcReports, "pranzel.reports")
