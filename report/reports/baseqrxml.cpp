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
    auto *dictionary = new TXDnXmlDictionary(this);
    auto *reader = new TXDnXmlReader(this);
    reader->SetDictionary(dictionary);
    reader->ExceptOnMissingProps = false;
    auto result = reader->tryReadFromFile(path, this);
    delete reader;
    delete dictionary;
    if (!result) {
        abortRun(result.error().withContext(path));
        return false;
    }
    return true;
}
