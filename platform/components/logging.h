#pragma once
// The component layer's one logging category.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcComponents)
