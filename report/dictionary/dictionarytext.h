#pragma once
// The dictionary as sectioned text ("[Main]", "[Operator:1]", "[Table:1]", ...): the form
// stored with a form file and used to copy one dictionary into another. The writer
// writes version 3.5; the reader reads every version from 1.1.
#include <QString>
#include <QStringList>

class TKCustomDBStructure;

/// A version number as an exact decimal ("2.62" is 2620000 millionths); -1 when the
/// text is no decimal number with "." as separator.
qint64 DictionaryVersionValue(const QString &text);

/// Empties lines and writes the dictionary as version 3.5.
void WriteToText(const TKCustomDBStructure &dict, QStringList &lines);
/// Replaces the model by the text. A failure (EKDBStructError 4, 6, 9 or 11, or a
/// malformed number) puts the model back as it was before and raises the error.
void ReadFromText(TKCustomDBStructure &dict, const QStringList &lines);
