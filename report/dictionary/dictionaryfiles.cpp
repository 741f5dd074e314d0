/*
 * Resolves a dictionary file's path from the design-time key. The root and relative folder are
 * read from the key, turned to forward slashes, joined with the file name and cleaned. When the
 * key is not open, the file name is returned unchanged. The one-argument overload passes a
 * default-constructed key.
 */
#include "report/dictionary/dictionaryfiles.h"

#include "report/dictionary/logging.h"

#include <QDir>

QString DictionaryFilePath(const QString &fileName, const sys::DesignTimeKey &key)
{
    QString path = fileName;
    if (key.isOpen()) {
        const QString root = QDir::fromNativeSeparators(key.value(QStringLiteral("CurrentRootPath"))).replace(u'\\', u'/');
        QString relative = key.value(QStringLiteral("RelativeDictionaryPath"));
        relative.replace(u'\\', u'/');
        if (relative.isEmpty())
            relative = QStringLiteral("Xely2000/Enterp/Data/");
        else if (relative == QLatin1String("<>"))
            relative.clear();
        else if (!relative.endsWith(u'/'))
            relative += u'/';
        const QString tail = relative + fileName;
        // An empty root or an absolute tail is used alone. For example, root "C:/App", relative
        // "Dict" and "a.xml" give "C:/App/Dict/a.xml", since the missing slash is added first.
        if (root.isEmpty() || QDir::isAbsolutePath(tail))
            path = QDir::cleanPath(tail);
        else
            path = QDir::cleanPath(root + u'/' + tail);
    }
    qCDebug(lcDictionary).noquote() << "getPathCombine:" + path;
    return path;
}

QString DictionaryFilePath(const QString &fileName)
{
    return DictionaryFilePath(fileName, sys::DesignTimeKey());
}
