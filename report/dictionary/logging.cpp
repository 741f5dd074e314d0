/*
 * Defines the logging category that the header declares.
 */
#include "report/dictionary/logging.h"

Q_LOGGING_CATEGORY(lcDictionary, "pranzel.dictionary")
