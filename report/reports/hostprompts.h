#pragma once
// The prompt service of the library while a host holds it: a host that answers the
// library's questions itself (an unattended run) sets an object on the application
// under kHostPromptsProperty, and every prompt goes to that object's invokable methods
// by name. Without one, prompts go to the service that was in place (the Qt dialogs).
// The library's own prompt service cannot be reached from the host: the library keeps
// its code to itself, so the meta-object system is the shared interface.
#include "platform/system/prompt.h"

#include <memory>

/// Application property naming the host's answering object (a QObject*).
inline constexpr char kHostPromptsProperty[] = "pranzelHostPrompts";

/// Forwards prompts to the host's answering object when the host set one. Its methods:
///   int message(int kind, QString title, QString text, int buttons, int defaultButton)
///   QString saveFileName(QString title, QString folder, QString fileName, QString filter)
///   QString openFileName(QString title, QString folder, QString fileName, QString filter)
/// kind is a sys::PromptKind, buttons and the answer sys::PromptButton values.
class HostPrompts final : public sys::PromptService {
public:
    /// fallback: the service used when the host answers nothing (owned).
    explicit HostPrompts(std::unique_ptr<sys::PromptService> fallback);
    /// Gives back the service it replaced.
    std::unique_ptr<sys::PromptService> takeFallback() { return std::move(m_fallback); }

    sys::PromptButton message(const sys::PromptRequest &request) override;
    QString openFileName(const sys::FileRequest &request) override;
    QString saveFileName(const sys::FileRequest &request) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &value) override;

private:
    std::unique_ptr<sys::PromptService> m_fallback;
};
