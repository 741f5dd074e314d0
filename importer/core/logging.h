#pragma once
// The logging category of Gridwell's core module.
#include <QLoggingCategory>

/// Diagnostics of importer/core ("gridwell.core").
Q_DECLARE_LOGGING_CATEGORY(lcCore)
