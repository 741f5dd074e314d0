#pragma once
// The logging category of the report engine.
#include <QLoggingCategory>

namespace reporting {

Q_DECLARE_LOGGING_CATEGORY(lcReporting)

} // namespace reporting
