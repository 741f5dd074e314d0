#pragma once
// Streams of a compound document file (the container of .xls workbooks).
#include "platform/system/result.h"

#include <QByteArray>
#include <QString>

namespace workbook {

/// True when the bytes begin with the compound document signature.
bool isCompoundFile(const QByteArray &bytes);

/// Content of the first stream whose name equals one of the names (case-insensitive),
/// from a compound document in memory; an error when the container is damaged or
/// the stream is missing. Sector chains are followed with loop protection.
sys::Result<QByteArray> readCompoundStream(const QByteArray &bytes, const QStringList &names);

} // namespace workbook
