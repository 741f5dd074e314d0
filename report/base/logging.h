#pragma once
// The one logging category of the base services: settings, messages, language, units,
// resources, memory checks and the XML writer, reader and mappers. Debug traces (the
// XML dumps' "debugger output") are off unless QT_LOGGING_RULES turns them on.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBase)
