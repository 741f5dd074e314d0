#pragma once
// The logging category of Gridwell's window module.
#include <QLoggingCategory>

/// Diagnostics of importer/window ("gridwell.window").
Q_DECLARE_LOGGING_CATEGORY(lcWindow)
