#pragma once
// The data layer's one logging category.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcData)
