#include "platform/components/formresources.h"

#include "platform/components/logging.h"

// The linker marks the bounds of a section whose name is a C identifier. Hidden, so each
// library finds its own section, and weak, so a module without forms still links.
extern "C" {
extern const unsigned char __start_pranzel_forms[] __attribute__((weak, visibility("hidden")));
extern const unsigned char __stop_pranzel_forms[] __attribute__((weak, visibility("hidden")));
}

namespace components {

const std::vector<ResourceEntry> &embeddedResources()
{
    static const std::vector<ResourceEntry> entries = [] {
        std::vector<ResourceEntry> result;
        const unsigned char *begin = __start_pranzel_forms;
        const unsigned char *end = __stop_pranzel_forms;
        if (!begin || !end || end <= begin)
            return result;
        const QByteArray section = QByteArray::fromRawData(reinterpret_cast<const char *>(begin), end - begin);
        auto read = readResourceSection(section);
        if (!read) {
            qCWarning(lcComponents) << "resource section unreadable:" << read.error().toString();
            return result;
        }
        // Deep copies: the section stays mapped, but nothing should depend on that.
        for (ResourceEntry &e : *read) {
            e.data.detach();
            result.push_back(std::move(e));
        }
        return result;
    }();
    return entries;
}

QByteArray findFormResource(const QString &className)
{
    for (const ResourceEntry &e : embeddedResources()) {
        if (e.type == QLatin1String("RCDATA") && e.name.compare(className, Qt::CaseInsensitive) == 0)
            return e.data;
    }
    return {};
}

} // namespace components
