#pragma once
// The dictionary as an XML document: operators, templates, tables, links and field
// groups with their fields, in the element and attribute order other tools expect.
#include "platform/system/result.h"

#include <QByteArray>

class TKCustomDBStructure;

/// The document text of the dictionary (indented), whatever its modified mark.
QByteArray WriteDictionaryXml(const TKCustomDBStructure &dict);
/// Replaces the model by the document. A document that does not parse, or whose root
/// is not DICTIONARY, fails (BadFormat, with line and column) and leaves the model as
/// it was. Failures inside links, groups and fields are shown as messages and reading
/// goes on; the modified mark is cleared.
sys::Result<void> ReadDictionaryXml(TKCustomDBStructure &dict, const QByteArray &text);
