// The per-program layout file of a base report.
#include "report/reports/baseqr.h"
#include "report/reports/logging.h"

#include "report/base/controlstates.h"
#include "report/base/xmldictionary.h"
#include "report/base/xmlreader.h"

#include <QFileInfo>
#include <QLoggingCategory>

bool TBaseQR::LoadCustomXml()
{
    // From the settings folder, not the current folder: the file creates and changes
    // components, so it must not come from wherever the host happens to run.
    const QString path = GetProgramFilePath(QStringLiteral("custom.xml"));
    if (!QFileInfo(path).isFile()) {
        qCDebug(lcReports).noquote() << QStringLiteral("%1. File %2 not found.").arg(objectName(), path);
        return true;
    }
    // Declared in this order so the reader goes before the dictionary it uses.
    TXDnXmlDictionary dictionary;
    TXDnXmlReader reader;
    reader.SetDictionary(&dictionary);
    reader.ExceptOnMissingProps = false;
    const auto result = reader.tryReadFromFile(path, this);
    if (!result) {
        abortRun(result.error().withContext(path));
        return false;
    }
    return true;
}
