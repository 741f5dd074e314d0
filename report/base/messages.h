#pragma once
// The message table: 228 numbered messages from the language file's section
// "Messaggi", the error box of one or two messages and XelException.
#include "report/base/baseerror.h"

#include <QString>

#include <array>

class QWidget;

/// One message.
struct gMsgRec {
    int Id = 0;
    QString Text;
};

/// Number of messages.
constexpr int kMsgCount = 228;
/// The messages, indices 0 to 227.
extern std::array<gMsgRec, kMsgCount> gMsgTable;

/// Indices the library uses.
enum MsgIndex : int {
    MSG_ERROR = 0,
    MSG_WARNING = 1,
    MSG_INPUT_ERR = 2,
    MSG_OPER_ERR = 3,
    MSG_INPUT_MISS = 4,
    MSG_XELYINI_ERR = 12,
    MSG_DESC_MISS = 146,
    MSG_OPEN_FILE_ERR = 50,
};

/// The language key of message index; empty outside 0..227.
QString MsgKey(int index);
/// The text of message index; empty outside 0..227 (logged).
QString MsgText(int index);
/// Fills every text with Translate(section, key). Answers LanguageLoaded, taken first.
bool LoadMsgTexts(const QString &section);
/// The text ShowMsgError shows: message first + ".", then " " and message second +
/// "." (-1 leaves one out; an index outside 0..227 is left out too, logged).
QString MsgErrorText(int first, int second);
/// Shows MsgErrorText in an error box with one OK button.
void ShowMsgError(int first, int second);
/// ShowMsgError(-1, MSG_INPUT_ERR), then focuses the control when enabled and visible.
void ShowInputError(QWidget *control);

/// The library's message exception: the text of a message and a detail.
class XelException : public BaseError {
public:
    /// message := text of message index, + " " + detail when detail is not empty.
    XelException(int index, const QString &detail);
    /// The message as QString.
    QString Message() const { return message(); }
};
