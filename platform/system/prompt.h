#pragma once
// One replaceable service for every message box, question and file chooser, so
// tests answer them without a screen. The default shows Qt dialogs owned by the
// current owner window.
#include <QFlags>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace sys {

/// Buttons a prompt offers and the one the user chose.
enum class PromptButton {
    None = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8, Abort = 16, Retry = 32, Ignore = 64,
    YesToAll = 128, NoToAll = 256, Close = 512, Help = 1024,
};
Q_DECLARE_FLAGS(PromptButtons, PromptButton)

/// What a message box shows as its icon; Plain shows none.
enum class PromptKind { Information, Warning, Error, Question, Plain };

/// A message box request.
struct PromptRequest {
    PromptKind kind = PromptKind::Information;
    QString title;
    QString text;
    PromptButtons buttons = PromptButton::Ok;
    PromptButton defaultButton = PromptButton::None;
};

/// A file chooser request; filters are in Qt's "Text (*.txt);;All (*)" form.
struct FileRequest {
    QString title;
    QString folder;
    QString fileName;
    QString filter;
    QString defaultSuffix;
    bool confirmOverwrite = true;
};

/// Shows prompts; replace it with setPromptService() to answer them in tests.
class PromptService {
public:
    virtual ~PromptService() = default;
    /// Shows a message box and gives the button chosen (Cancel or the escape button when closed).
    virtual PromptButton message(const PromptRequest &request) = 0;
    /// Asks for a file to open; empty when cancelled.
    virtual QString openFileName(const FileRequest &request) = 0;
    /// Asks for a file to save to; empty when cancelled.
    virtual QString saveFileName(const FileRequest &request) = 0;
    /// Asks for one line of text, starting from value; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &value) = 0;
};

/// The prompt service in use (the Qt dialogs unless replaced).
PromptService &prompts();

/// Replaces the prompt service; nullptr restores the Qt dialogs. Returns the one replaced.
std::unique_ptr<PromptService> setPromptService(std::unique_ptr<PromptService> service);

/// The window that owns dialogs, previews and message boxes (may be null: the active window).
QWidget *ownerWindow();

/// Sets the owner window; the pointer is observed, not owned.
void setOwnerWindow(QWidget *window);

/// Shorthand: a message box through the current service.
PromptButton showMessage(PromptKind kind, const QString &title, const QString &text,
                         PromptButtons buttons = PromptButton::Ok,
                         PromptButton defaultButton = PromptButton::None);

} // namespace sys

Q_DECLARE_OPERATORS_FOR_FLAGS(sys::PromptButtons)
