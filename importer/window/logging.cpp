/*
 * Defines the window module's logging category, which logging.h declares.
 */
#include "importer/window/logging.h"

Q_LOGGING_CATEGORY(lcWindow, "gridwell.window")
