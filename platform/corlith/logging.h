#pragma once
// The trace category of the support library (settings, jobs, machines).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCorlith)
