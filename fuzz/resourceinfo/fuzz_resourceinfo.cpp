// Any bytes as a program file: its resource section is found and decoded, and every form
// stream in it is turned into text and parsed, as the security scan reads another
// program's forms. Bytes that are no ELF file are also parsed as a property block. Each
// step either gives its result or a clear error; nothing may crash or hang.
#include "report/access/resourceinfo.h"

#include "platform/components/elfsection.h"
#include "platform/components/formresourceblob.h"
#include "platform/components/formstream.h"
#include "platform/components/formtext.h"
#include "report/base/baseerror.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkTree(const TVCLObject &object, int depth)
{
    if (depth > components::maxFormDepth + 1)
        std::abort();
    for (int i = 0; i < object.ChildCount(); ++i) {
        const TVCLObject *child = object.Children(i);
        if (!child || child->Parent() != &object)
            std::abort();
        checkTree(*child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    sys::Result<QByteArray> section = components::elfSection(bytes, components::resourceSectionName);
    if (!section) {
        if (section.error().message.isEmpty())
            std::abort();
        TVCLProperyList list;
        list.Parse(QString::fromUtf8(bytes), 0);
        return 0;
    }
    auto entries = components::readResourceSection(*section);
    if (!entries) {
        if (entries.error().message.isEmpty())
            std::abort();
        return 0;
    }
    TResourceInfo reader;
    for (const quint8 skip : {quint8(0), quint8(SkipBinaryValues | SkipListValues)}) {
        reader.Clear();
        reader.SkipFlags = skip;
        for (const components::ResourceEntry &entry : *entries) {
            if (!components::isFormStream(entry.data))
                continue;
            auto tree = components::readFormStream(entry.data);
            if (!tree) {
                if (tree.error().message.isEmpty())
                    std::abort();
                continue;
            }
            try {
                reader.AddForm(entry.name, components::formToText(*tree));
            } catch (const BaseError &error) {
                if (error.message().isEmpty())
                    std::abort();
                continue;
            }
            checkTree(*reader.Forms(reader.Count() - 1), 0);
        }
    }
    return 0;
}
