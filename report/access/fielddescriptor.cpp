/*
 * Keeps the installed factory and list-description function together in one function-local static,
 * so installing replaces both at once. Each lookup answers nullptr or nullopt while its function
 * is empty.
 */
#include "report/access/fielddescriptor.h"

namespace {

struct Engine {
    FieldDescriptorFactory factory;
    DescriptorListDescription lastDescription;
};

Engine &engine()
{
    static Engine e;
    return e;
}

} // namespace

void SetFieldDescriptorEngine(FieldDescriptorFactory factory, DescriptorListDescription lastDescription)
{
    engine() = {std::move(factory), std::move(lastDescription)};
}

std::unique_ptr<FieldDescriptor> CreateFieldDescriptor()
{
    return engine().factory ? engine().factory() : nullptr;
}

std::optional<QString> LastDescriptorDescription(TDescriptorFxList *list)
{
    // A null list returns before the engine is consulted.
    if (!list || !engine().lastDescription)
        return std::nullopt;
    return engine().lastDescription(list);
}
