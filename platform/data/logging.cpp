/*
 * Defines the logging category that the data layer's header declares.
 */
#include "platform/data/logging.h"

Q_LOGGING_CATEGORY(lcData, "pranzel.data")
