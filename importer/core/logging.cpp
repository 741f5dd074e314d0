/*
 * Defines the core module's logging category, named "gridwell.core".
 */
#include "importer/core/logging.h"

Q_LOGGING_CATEGORY(lcCore, "gridwell.core")
