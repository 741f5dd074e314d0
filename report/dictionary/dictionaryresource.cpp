#include "report/dictionary/dictionaryresource.h"

#include "platform/components/elfsection.h"
#include "platform/components/formresources.h"

#include <QCoreApplication>
#include <QFileInfo>

QStringList DictionaryRcLines(const QByteArray &xml)
{
    QStringList out{QStringLiteral("DICTIONARY RCDATA"), QStringLiteral("BEGIN")};
    QString text = QString::fromUtf8(xml);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    for (const QString &line : text.split(u'\n')) {
        // The compiler reads C escapes: a backslash or a line break in a value must
        // come out as it went in.
        QString quoted;
        quoted.reserve(line.size() + 2);
        for (QChar ch : line) {
            if (ch == u'\\')
                quoted += QStringLiteral("\\\\");
            else if (ch == u'"')
                quoted += QStringLiteral("\\\"");
            else if (ch == u'\r')
                quoted += QStringLiteral("\\r");
            else
                quoted += ch;
        }
        out << u'"' + quoted + u'"';
    }
    out << QStringLiteral("END");
    return out;
}

QByteArray DictionaryTextFromRc(const QStringList &fileLines)
{
    // The line break after "END" leaves an empty last line in a file's lines.
    QStringList lines = fileLines;
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    QString text;
    if (lines.size() <= 3)
        return {};
    for (int i = 2; i < lines.size() - 1; ++i) {
        const QString line = lines.at(i).trimmed();
        const QString body = line.size() >= 2 ? line.mid(1, line.size() - 2) : QString();
        for (int k = 0; k < body.size(); ++k) {
            if (body.at(k) == u'\\' && k + 1 < body.size()) {
                const QChar next = body.at(++k);
                text += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
            } else {
                text += body.at(k);
            }
        }
    }
    return text.toUtf8();
}

namespace {

sys::Result<QByteArray> findDictionary(const std::vector<components::ResourceEntry> &entries, const QString &where)
{
    for (const components::ResourceEntry &e : entries)
        if (e.type == QLatin1String("RCDATA") && e.name.compare(QLatin1String("DICTIONARY"), Qt::CaseInsensitive) == 0)
            return e.data;
    return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("Resource DICTIONARY not found"), where);
}

} // namespace

sys::Result<QByteArray> DictionaryResourceInFile(const QString &path)
{
    auto section = components::elfSectionOfFile(path, components::resourceSectionName);
    if (!section) {
        if (section.error().code == sys::ErrorCode::BadFormat)
            return section.error();
        return sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("Cannot read the resource library"), path);
    }
    auto entries = components::readResourceSection(*section);
    if (!entries)
        return entries.error().withContext(path);
    return findDictionary(*entries, path);
}

sys::Result<QByteArray> DictionaryResource()
{
    const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/libDictResources.so");
    if (QFileInfo::exists(library))
        return DictionaryResourceInFile(library);
    return findDictionary(components::embeddedResources(), QStringLiteral("this module"));
}
