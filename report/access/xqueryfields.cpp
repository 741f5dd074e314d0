#include "report/access/xqueryfields.h"

std::unique_ptr<data::Field> CreateCustomField(const data::FieldDef &def)
{
    // The library's field classes hook in here; until then every column is plain.
    auto f = std::make_unique<data::Field>(def.name, def.dataType, def.size);
    f->setRequired(def.required);
    return f;
}
