/*
 * Defines lcBase; with the QtInfoMsg threshold, debug output stays off unless logging rules enable
 * it.
 */
#include "report/base/logging.h"

Q_LOGGING_CATEGORY(lcBase, "pranzel.base", QtInfoMsg)
