#pragma once
// The workbook readers' one logging category.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWorkbook)
