#include "platform/components/handlerguard.h"

#include "platform/system/prompt.h"

#include <QApplication>
#include <QWidget>

#include <stdexcept>

namespace components {

void showHandlerError(std::exception_ptr error) noexcept
{
    QString text = QStringLiteral("Unexpected failure");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    try {
        const QWidget *window = QApplication::activeWindow();
        sys::showMessage(sys::PromptKind::Error, window ? window->windowTitle() : QString(), text);
    } catch (...) {
        // Nothing may leave the guard; a prompt service that fails has nothing to show on.
    }
}

} // namespace components
