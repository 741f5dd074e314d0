/*
 * Turns the component's stored texts into a file request for the prompt service and keeps the
 * chosen path. Before execute hands the filter over, qtFilter converts it from
 * "description|patterns" form to Qt's ";;"-joined form.
 */
#include "platform/components/dialogs.h"

#include "platform/system/prompt.h"

namespace components {

QString FileDialogBase::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are read in pairs and a trailing unpaired part is dropped; e.g. "Text|*.txt;*.md|All"
    // gives "Text (*.txt *.md)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out.append(parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')'));
    return out.join(QStringLiteral(";;"));
}

bool FileDialogBase::execute()
{
    sys::FileRequest request;
    request.title = m_title;
    request.folder = m_initialDir;
    request.fileName = m_fileName;
    request.filter = qtFilter(m_filter);
    request.defaultSuffix = m_defaultExt;
    const QString chosen = saving() ? sys::prompts().saveFileName(request) : sys::prompts().openFileName(request);
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen;
    return true;
}

} // namespace components
