/*
 * Defines the logging category that the header declares.
 */
#include "platform/host/logging.h"

namespace host {

Q_LOGGING_CATEGORY(lcHost, "pranzel.host")

} // namespace host
