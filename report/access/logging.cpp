/*
 * Defines the access logging category, which shows info messages and above.
 */
#include "report/access/logging.h"

Q_LOGGING_CATEGORY(lcAccess, "pranzel.access", QtInfoMsg)
