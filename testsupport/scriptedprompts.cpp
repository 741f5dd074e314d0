/*
 * Replaces the process-wide prompt service, for a ScriptedPrompts' lifetime, with one that records
 * every request and answers from the owner's queues, first in first out. When a queue is empty it
 * falls back to the request's default button or Ok, an empty file name, or the text's current
 * value. The destructor puts the previous service back.
 */
#include "testsupport/scriptedprompts.h"

namespace testsupport {

class ScriptedService final : public sys::PromptService {
public:
    explicit ScriptedService(ScriptedPrompts &owner) : m_owner(owner) {}

    sys::PromptButton message(const sys::PromptRequest &request) override
    {
        m_owner.m_messages.append(request);
        if (!m_owner.m_answers.isEmpty())
            return m_owner.m_answers.takeFirst();
        // A request whose default button is None is answered with Ok.
        return request.defaultButton != sys::PromptButton::None ? request.defaultButton
                                                                : sys::PromptButton::Ok;
    }
    QString openFileName(const sys::FileRequest &request) override { return nextFile(request); }
    QString saveFileName(const sys::FileRequest &request) override { return nextFile(request); }
    std::optional<QString> inputText(const QString &, const QString &prompt, const QString &value) override
    {
        m_owner.m_textPrompts.append(prompt);
        if (m_owner.m_texts.isEmpty())
            return value;
        return m_owner.m_texts.takeFirst();
    }

private:
    QString nextFile(const sys::FileRequest &request)
    {
        m_owner.m_fileRequests.append(request);
        return m_owner.m_files.isEmpty() ? QString() : m_owner.m_files.takeFirst();
    }
    ScriptedPrompts &m_owner;
};

ScriptedPrompts::ScriptedPrompts()
{
    m_previous = sys::setPromptService(std::make_unique<ScriptedService>(*this));
}

ScriptedPrompts::~ScriptedPrompts()
{
    sys::setPromptService(std::move(m_previous));
}

} // namespace testsupport
