// Any bytes as the dictionary's sectioned text: a dictionary error or a model, never a
// crash or a hang; a failed read leaves the model as it was.
#include "platform/data/scanner.h"
#include "platform/data/stringutils.h"
#include "report/dictionary/dictionarytext.h"
#include "report/dictionary/structure.h"

#include "fuzz/fuzzapplication.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

class OfflineSchema : public TKDBInfo {
public:
    bool IsReady() override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication<QCoreApplication>();
    if (size > 1 << 20)
        return 0;
    OfflineSchema schema;
    TKDBStructure dict;
    dict.SetDatabaseInfo(&schema);
    QStringList before;
    WriteToText(dict, before);
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    bool failed = false;
    try {
        ReadFromText(dict, lines);
        QStringList again;
        WriteToText(dict, again);
    } catch (const EKSimpleQueryError &) {
        failed = true;
    } catch (const data::EKConvertError &) {
        failed = true;
    } catch (const data::EKStringsError &) {
        failed = true;
    } catch (const data::EKScannerError &) {
        failed = true;
    }
    if (failed) {
        // A failed read must leave the model as it was.
        QStringList after;
        WriteToText(dict, after);
        if (after != before)
            std::abort();
    }
    return 0;
}
