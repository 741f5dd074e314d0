#include "report/access/fielddescriptor.h"

namespace {

struct Engine {
    FieldDescriptorFactory factory;
    DescriptorListDescription lastDescription;
};

Engine &engine()
{
    static Engine e{CreateDescriptorFxField, DescriptorFxListDescription};
    return e;
}

} // namespace

void SetFieldDescriptorEngine(FieldDescriptorFactory factory, DescriptorListDescription lastDescription)
{
    engine() = {factory ? std::move(factory) : FieldDescriptorFactory(CreateDescriptorFxField),
                lastDescription ? std::move(lastDescription) : DescriptorListDescription(DescriptorFxListDescription)};
}

std::unique_ptr<FieldDescriptor> CreateFieldDescriptor()
{
    return engine().factory();
}

std::optional<QString> LastDescriptorDescription(TDescriptorFxList *list)
{
    if (!list)
        return std::nullopt;
    return engine().lastDescription(list);
}
