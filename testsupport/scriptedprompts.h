#pragma once
// A prompt service for tests: answers from a queue and records every request.
#include "platform/system/prompt.h"

#include <QList>
#include <QStringList>

namespace testsupport {

/// Installs itself on construction and restores the previous service on destruction.
class ScriptedPrompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts();
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    /// Queues the answer of the next message box (when empty: the default button, else Ok).
    void answer(sys::PromptButton button) { m_answers.append(button); }
    /// Queues the answer of the next file chooser (empty = cancelled).
    void answerFile(const QString &path) { m_files.append(path); }

    /// Queues the answer of the next text input (nullopt = cancelled).
    void answerText(std::optional<QString> text) { m_texts.append(text); }

    /// Every message box shown, in order.
    const QList<sys::PromptRequest> &messages() const { return m_messages; }
    /// Every file chooser shown, in order.
    const QList<sys::FileRequest> &fileRequests() const { return m_fileRequests; }
    /// The prompts of every text input shown, in order.
    const QStringList &textPrompts() const { return m_textPrompts; }

private:
    friend class ScriptedService;
    QList<sys::PromptButton> m_answers;
    QStringList m_files;
    QList<std::optional<QString>> m_texts;
    QStringList m_textPrompts;
    QList<sys::PromptRequest> m_messages;
    QList<sys::FileRequest> m_fileRequests;
    std::unique_ptr<sys::PromptService> m_previous;
};

} // namespace testsupport
