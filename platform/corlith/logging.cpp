/*
 * Defines the support library's trace category under the name pranzel.corlith.
 */
#include "platform/corlith/logging.h"

Q_LOGGING_CATEGORY(lcCorlith, "pranzel.corlith")
