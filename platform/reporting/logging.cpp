/*
 * Defines the logging category that report engine warnings are written to.
 */
#include "platform/reporting/logging.h"

namespace reporting {

Q_LOGGING_CATEGORY(lcReporting, "pranzel.reporting")

} // namespace reporting
