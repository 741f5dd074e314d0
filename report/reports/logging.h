#pragma once
// The logging category of the optimisation reports, their dialogs and the exports.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcReports)
