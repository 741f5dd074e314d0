#pragma once
// The one logging category of the application forms and the find dialog.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAccess)
