#pragma once
// Plain text of a memo that holds formatted rich text ("{\rtf..."), for searching it.
#include <QString>

/// The text of a rich-text document without its control words and groups: paragraph and
/// line marks become line breaks, "\tab" a tab, "\'hh" and "\uN" their characters. Text
/// that does not begin with "{\rtf" comes back unchanged.
QString StripRichText(const QString &text);
