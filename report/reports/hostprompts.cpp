/*
 * Sends each prompt to the object a host set as an application property, calling its invokable
 * methods by name with a direct connection. The owned fallback service answers instead when no
 * object is set or the call does not succeed. message passes its enums as ints and casts the int
 * answer back to a PromptButton, and both file prompts go through askFile. inputText never asks
 * the host: while an answering object exists, it returns no text.
 */
#include "report/reports/hostprompts.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

namespace {

QObject *hostAnswerer()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Null before an application object exists, and also when the property is unset or holds no
    // QObject pointer.
    return app ? app->property(kHostPromptsProperty).value<QObject *>() : nullptr;
}

bool askFile(const char *method, const sys::FileRequest &request, QString &answer)
{
    QObject *host = hostAnswerer();
    // False, so the caller falls back, when there is no host or when invokeMethod finds no method
    // of that name taking four QStrings and returning a QString.
    return host && QMetaObject::invokeMethod(host, method, Qt::DirectConnection, Q_RETURN_ARG(QString, answer),
                                             Q_ARG(QString, request.title), Q_ARG(QString, request.folder),
                                             Q_ARG(QString, request.fileName), Q_ARG(QString, request.filter));
}

} // namespace

HostPrompts::HostPrompts(std::unique_ptr<sys::PromptService> fallback) : m_fallback(std::move(fallback)) {}

sys::PromptButton HostPrompts::message(const sys::PromptRequest &request)
{
    int answer = 0;
    if (QObject *host = hostAnswerer();
        host && QMetaObject::invokeMethod(host, "message", Qt::DirectConnection, Q_RETURN_ARG(int, answer),
                                          Q_ARG(int, int(request.kind)), Q_ARG(QString, request.title),
                                          Q_ARG(QString, request.text), Q_ARG(int, int(request.buttons)),
                                          Q_ARG(int, int(request.defaultButton))))
        return static_cast<sys::PromptButton>(answer);
    return m_fallback->message(request);
}

QString HostPrompts::openFileName(const sys::FileRequest &request)
{
    QString answer;
    return askFile("openFileName", request, answer) ? answer : m_fallback->openFileName(request);
}

QString HostPrompts::saveFileName(const sys::FileRequest &request)
{
    QString answer;
    return askFile("saveFileName", request, answer) ? answer : m_fallback->saveFileName(request);
}

std::optional<QString> HostPrompts::inputText(const QString &title, const QString &prompt, const QString &value)
{
    // An answering host never types: the question is cancelled.
    if (hostAnswerer())
        return std::nullopt;
    return m_fallback->inputText(title, prompt, value);
}
