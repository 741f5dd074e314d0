#pragma once
// The dictionary's one logging category, "pranzel.dictionary": its traces (load and
// template steps) stand in for the debugger output.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDictionary)
