// Any bytes as a binary form stream (when they carry the signature) or as a form text:
// a clear error or a tree that streams back to itself, and loading it onto a form
// never crashes.
#include "platform/components/formloader.h"
#include "platform/components/formstream.h"
#include "platform/components/formtext.h"
#include "platform/components/forms.h"

#include "fuzz/fuzzapplication.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

namespace {


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication<QApplication>();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    auto tree = components::isFormStream(bytes) ? components::readFormStream(bytes) : components::parseFormText(bytes);
    if (!tree) {
        if (tree.error().message.isEmpty())
            std::abort();
        return 0;
    }
    // What was read must stream and print back to the same tree.
    auto again = components::readFormStream(components::writeFormStream(*tree));
    if (!again || !(*again == *tree))
        std::abort();
    components::TForm form;
    tree->className = QStringLiteral("TForm");
    auto loaded = components::loadForm(&form, *tree);
    if (!loaded && loaded.error().message.isEmpty())
        std::abort();
    return 0;
}
