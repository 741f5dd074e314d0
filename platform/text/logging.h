#pragma once
// The trace category of the text layer (code pages, INI files, saves).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcText)
