/*
 * Routes every message box, file chooser and text prompt through one replaceable PromptService,
 * with a Qt-dialog service installed on first use. PromptButton flags are translated to and from
 * QMessageBox buttons one bit at a time. Dialogs are parented to the active modal dialog, else the
 * owner window, else the active window. setPromptService swaps the service in and hands back the
 * one it replaced.
 */
#include "platform/system/prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace sys {
namespace {

// Held through QPointer, so it reads as null once the owner widget is destroyed.
QPointer<QWidget> g_owner;

QMessageBox::StandardButton toQt(PromptButton button)
{
    switch (button) {
    case PromptButton::Ok: return QMessageBox::Ok;
    case PromptButton::Cancel: return QMessageBox::Cancel;
    case PromptButton::Yes: return QMessageBox::Yes;
    case PromptButton::No: return QMessageBox::No;
    case PromptButton::Abort: return QMessageBox::Abort;
    case PromptButton::Retry: return QMessageBox::Retry;
    case PromptButton::Ignore: return QMessageBox::Ignore;
    case PromptButton::YesToAll: return QMessageBox::YesToAll;
    case PromptButton::NoToAll: return QMessageBox::NoToAll;
    case PromptButton::Close: return QMessageBox::Close;
    case PromptButton::Help: return QMessageBox::Help;
    case PromptButton::None: break;
    }
    return QMessageBox::NoButton;
}

// Tries each single-bit button from Ok (1) to Help (1024) and returns the one whose Qt button
// equals the result; a result matching none of them gives Cancel.
PromptButton fromQt(int button)
{
    for (int bit = 1; bit <= static_cast<int>(PromptButton::Help); bit <<= 1) {
        auto candidate = static_cast<PromptButton>(bit);
        if (toQt(candidate) == button)
            return candidate;
    }
    return PromptButton::Cancel;
}

QWidget *dialogParent()
{
    // Over the dialog in use, which gets the focus back when the prompt goes.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (g_owner)
        return g_owner;
    return QApplication::activeWindow();
}

// Activates the prompt's window again once the prompt has gone, where the window
// system does not do it by itself.
struct ReturnFocus {
    // Captured when the guard is built, before the dialog exists, so it is the window that was
    // modal or active just before the prompt.
    QPointer<QWidget> window = dialogParent();
    ~ReturnFocus()
    {
        if (window && window->isVisible())
            window->activateWindow();
    }
};

class QtPromptService final : public PromptService {
public:
    PromptButton message(const PromptRequest &request) override
    {
        QMessageBox::Icon icon = QMessageBox::Information;
        switch (request.kind) {
        case PromptKind::Information: icon = QMessageBox::Information; break;
        case PromptKind::Warning: icon = QMessageBox::Warning; break;
        case PromptKind::Error: icon = QMessageBox::Critical; break;
        case PromptKind::Question: icon = QMessageBox::Question; break;
        case PromptKind::Plain: icon = QMessageBox::NoIcon; break;
        }
        QMessageBox::StandardButtons buttons;
        // Copies each requested flag bit by bit, e.g. Yes|No (4|8) becomes
        // QMessageBox::Yes|QMessageBox::No; None adds nothing.
        for (int bit = 1; bit <= static_cast<int>(PromptButton::Help); bit <<= 1) {
            if (request.buttons.testFlag(static_cast<PromptButton>(bit)))
                buttons |= toQt(static_cast<PromptButton>(bit));
        }
        // Declared before the box, so it is destroyed after the box and hands the focus back only
        // once the dialog is gone.
        ReturnFocus back;
        QMessageBox box(icon, request.title, request.text, buttons, back.window);
        if (request.defaultButton != PromptButton::None)
            box.setDefaultButton(toQt(request.defaultButton));
        return fromQt(box.exec());
    }

    QString openFileName(const FileRequest &request) override
    {
        QString start = request.folder;
        // A file name is joined to the folder with '/', or used alone when there is no folder;
        // e.g. "/tmp" and "a.txt" start at "/tmp/a.txt".
        if (!request.fileName.isEmpty())
            start = request.folder.isEmpty() ? request.fileName : request.folder + QLatin1Char('/') + request.fileName;
        return QFileDialog::getOpenFileName(dialogParent(), request.title, start, request.filter);
    }

    QString saveFileName(const FileRequest &request) override
    {
        QFileDialog dialog(dialogParent(), request.title, request.folder, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (!request.confirmOverwrite)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A cancel and an accept without a selection both give an empty string.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &value) override
    {
        bool ok = false;
        ReturnFocus back;
        const QString text = QInputDialog::getText(back.window, title, prompt, QLineEdit::Normal, value, &ok);
        // A cancel becomes nullopt, while an accepted empty line still comes back as an empty
        // string.
        if (!ok)
            return std::nullopt;
        return text;
    }
};

std::unique_ptr<PromptService> &current()
{
    // Built on first use by prompts() or setPromptService.
    static std::unique_ptr<PromptService> service = std::make_unique<QtPromptService>();
    return service;
}

} // namespace

PromptService &prompts()
{
    return *current();
}

std::unique_ptr<PromptService> setPromptService(std::unique_ptr<PromptService> service)
{
    // A null service is replaced by a fresh Qt service before the swap, so the slot never holds
    // null.
    if (!service)
        service = std::make_unique<QtPromptService>();
    std::swap(current(), service);
    return service;
}

QWidget *ownerWindow()
{
    return g_owner;
}

void setOwnerWindow(QWidget *window)
{
    g_owner = window;
}

PromptButton showMessage(PromptKind kind, const QString &title, const QString &text,
                         PromptButtons buttons, PromptButton defaultButton)
{
    return prompts().message(PromptRequest{kind, title, text, buttons, defaultButton});
}

} // namespace sys
