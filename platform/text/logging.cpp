/*
 * Defines lcText, the category the text layer's warnings are logged under.
 */
#include "platform/text/logging.h"

Q_LOGGING_CATEGORY(lcText, "pranzel.text")
