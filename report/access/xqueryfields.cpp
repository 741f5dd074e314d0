#include "report/access/xqueryfields.h"
#include "report/access/xfield.h"

std::unique_ptr<data::Field> CreateCustomField(const data::FieldDef &def)
{
    std::unique_ptr<data::Field> f = CreateXField(def);
    if (!f)
        f = std::make_unique<data::Field>(def.name, def.dataType, def.size);
    f->setRequired(def.required);
    return f;
}
