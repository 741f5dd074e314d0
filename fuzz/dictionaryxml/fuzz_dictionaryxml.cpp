// Any bytes as a dictionary XML document, and as a resource script holding one: a clear
// error or a model, never a crash or a hang; messages about broken items go to a silent
// prompt service.
#include "platform/system/prompt.h"
#include "report/dictionary/dictionaryresource.h"
#include "report/dictionary/dictionaryxml.h"
#include "report/dictionary/structure.h"

#include "fuzz/fuzzapplication.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

class SilentPrompts : public sys::PromptService {
public:
    sys::PromptButton message(const sys::PromptRequest &) override { return sys::PromptButton::Ok; }
    QString openFileName(const sys::FileRequest &) override { return {}; }
    QString saveFileName(const sys::FileRequest &) override { return {}; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override { return {}; }
};

// Fields of groups are data fields, which need a schema reader.
class OfflineSchema : public TKDBInfo {
public:
    bool IsReady() override { return false; }
};

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzz::ensureApplication<QCoreApplication>();
    sys::setPromptService(std::make_unique<SilentPrompts>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUp();
    if (size > 1 << 20)
        return 0;
    OfflineSchema schema;
    TKDBStructure dict;
    dict.SetDatabaseInfo(&schema);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    auto r = ReadDictionaryXml(dict, bytes);
    if (r.ok())
        (void)WriteDictionaryXml(dict);
    TKDBStructure fromScript;
    fromScript.SetDatabaseInfo(&schema);
    (void)ReadDictionaryXml(fromScript, DictionaryTextFromRc(QString::fromUtf8(bytes).split(u'\n')));
    return 0;
}
