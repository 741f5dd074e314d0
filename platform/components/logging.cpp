/*
 * Defines the components logging category; below info level it is off by default.
 */
#include "platform/components/logging.h"

Q_LOGGING_CATEGORY(lcComponents, "pranzel.components", QtInfoMsg)
