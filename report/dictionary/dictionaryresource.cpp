/*
 * Converts between the XML dictionary document and a resource script, and reads the compiled
 * DICTIONARY resource back. DictionaryRcLines escapes each document line into a quoted string
 * between BEGIN and END. DictionaryTextFromRc reverses this: it drops the header, END and trailing
 * blank lines, unquotes each string, undoes the escapes and joins the lines with nothing between
 * them. DictionaryResource prefers the resource library beside the executable, else the module's
 * embedded resources, and both end in the same type-and-name lookup.
 */
#include "report/dictionary/dictionaryresource.h"

#include "platform/components/elfsection.h"
#include "platform/components/formresources.h"

#include <QCoreApplication>
#include <QFileInfo>

QStringList DictionaryRcLines(const QByteArray &xml)
{
    QStringList out{QStringLiteral("DICTIONARY RCDATA"), QStringLiteral("BEGIN")};
    QString text = QString::fromUtf8(xml);
    // CR LF is folded to LF so that the split yields one string per document line. Any lone CR
    // that remains is escaped as \r below.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Dropping a final line break keeps the script from ending with an empty quoted string.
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
    qsizetype end = fileLines.size();
    while (end > 0 && fileLines.at(end - 1).trimmed().isEmpty())
        --end;
    // A script holds strings only if it has the two header lines, at least one string line and
    // END. Three lines or fewer therefore give an empty text.
    if (end <= 3)
        return {};
    qsizetype size = 0;
    // Indexes 0 and 1 are the header and end - 1 is END, so the strings run from index 2 to end -
    // 2.
    for (qsizetype i = 2; i < end - 1; ++i)
        size += fileLines.at(i).size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 2; i < end - 1; ++i) {
        const QStringView line = QStringView(fileLines.at(i)).trimmed();
        // The first and last characters are taken to be the quotes. A line shorter than two
        // characters contributes nothing.
        const QStringView body = line.size() >= 2 ? line.mid(1, line.size() - 2) : QStringView();
        // Copy the runs between escapes whole. A backslash before any other character is
        // a plain one, as scripts written without escaping backslashes hold it (a path).
        qsizetype from = 0;
        // A backslash in the last position has nothing to pair with, so the loop stops and the
        // final mid copies it. For example, the body a\"b\x gives a"b\x.
        for (qsizetype k = body.indexOf(u'\\'); k >= 0 && k + 1 < body.size(); k = body.indexOf(u'\\', from)) {
            text += body.mid(from, k - from);
            const QChar next = body.at(k + 1);
            if (next == u'n')
                text += u'\n';
            else if (next == u'r')
                text += u'\r';
            else if (next == u'\\' || next == u'"')
                text += next;
            else
                text += body.mid(k, 2);
            from = k + 2;
        }
        text += body.mid(from);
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
        // A bad-format error is passed on as it is. Any other failure to read the section is
        // reported as ReadFailed with the path.
        if (section.error().code == sys::ErrorCode::BadFormat)
            return section.error();
        return sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("Cannot read the resource library"), path);
    }
    auto entries = components::readResourceSection(*section);
    // A section that cannot be parsed keeps its own error code, with the file path added as
    // context.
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
