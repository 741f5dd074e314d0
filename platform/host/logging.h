#pragma once
// The logging category of pranzel-host.
#include <QLoggingCategory>

namespace host {

Q_DECLARE_LOGGING_CATEGORY(lcHost)

} // namespace host
