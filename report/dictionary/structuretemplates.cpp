// The "_TEMPLATES" group: one template field per platform field type and one per
// extended type, which data fields take their type, flags, operators and editor from.
#include "report/dictionary/logging.h"
#include "report/dictionary/structure.h"

using data::FieldType;

namespace {

// One row per extended type. It gives the template's field name, its platform type, its size (0
// except 40 for ftIndirizzo and 2 for ftTipoRotaz), one flag that sets both UseInConditions and
// UseInResult, the editor kind and the extended type.
struct ExtendedTemplate {
    const char *name;
    FieldType type;
    int size;
    bool use;
    TDSEditType editType;
    TFieldTypeEx typeEx;
};

// Only ftID, ftParentID and ftDescriptor have use set to false. Only the two label types use the
// list editor.
const ExtendedTemplate extendedTemplates[] = {
    {"ftID", FieldType::ftInteger, 0, false, TDSEditType::etAuto, TFieldTypeEx::ftID},
    {"ftParentID", FieldType::ftInteger, 0, false, TDSEditType::etAuto, TFieldTypeEx::ftParentID},
    {"ftDescriptor", FieldType::ftInteger, 0, false, TDSEditType::etAuto, TFieldTypeEx::ftDescriptor},
    {"ftLookupID", FieldType::ftInteger, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftLookupID},
    {"ftLabelString", FieldType::ftString, 0, true, TDSEditType::etList, TFieldTypeEx::ftLabelString},
    {"ftLabelInteger", FieldType::ftInteger, 0, true, TDSEditType::etList, TFieldTypeEx::ftLabelInteger},
    {"ftUmLunghezza", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmLunghezza},
    {"ftUmLunghezzaTempo", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmLunghezzaTempo},
    {"ftUmLunghezzaTempo2", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmLunghezzaTempo2},
    {"ftUmPesoVolume", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmPesoVolume},
    {"ftUmPrezzoLunghezza", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmPrezzoLunghezza},
    {"ftUmPrezzoTempo", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmPrezzoTempo},
    {"ftUmTempo", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmTempo},
    {"ftUM", FieldType::ftInteger, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUM},
    {"ftUmGiro", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmGiro},
    {"ftUmGiroTempo", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmGiroTempo},
    {"ftUmGroup", FieldType::ftInteger, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmGroup},
    {"ftUmArea", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmArea},
    {"ftUmDivisa", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmDivisa},
    {"ftUmDivisaCalc", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmDivisaCalc},
    {"ftUmPeso", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmPeso},
    {"ftUmPerc", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmPerc},
    {"ftUMFloat", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUMFloat},
    {"ftStato", FieldType::ftInteger, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftStato},
    {"ftUmTempo2", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmTempo2},
    {"ftUmVolume", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmVolume},
    {"ftUMQta", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUMQta},
    {"ftUMPercOuter", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUMPercOuter},
    {"ftIndirizzo", FieldType::ftString, 40, true, TDSEditType::etAuto, TFieldTypeEx::ftIndirizzo},
    {"ftStatoCom", FieldType::ftInteger, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftStatoCom},
    {"ftStatoOrd", FieldType::ftInteger, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftStatoOrd},
    {"ftTipoMat", FieldType::ftInteger, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftTipoMat},
    {"ftTipoVetro", FieldType::ftInteger, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftTipoVetro},
    {"ftTipoRotaz", FieldType::ftString, 2, true, TDSEditType::etAuto, TFieldTypeEx::ftTipoRotaz},
    // Spelled with "UM" while its extended type is ftUmPerimetro.
    {"ftUMPerimetro", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUmPerimetro},
    {"ftUniqueID", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUniqueID},
    {"ftUniqueLookupID", FieldType::ftFloat, 0, true, TDSEditType::etAuto, TFieldTypeEx::ftUniqueLookupID},
};

} // namespace

// Finds the templates group or creates it, kept out of filters. It then adds one template per
// platform field type and one per row of extendedTemplates, skipping any name the group already
// holds. Calling it again therefore adds nothing.
void TKCustomDBStructure::DoCreateTemplates()
{
    qCDebug(lcDictionary) << "DoCreateTemplates";
    TDSFieldGroup *group = m_fieldGroups.Template();
    if (!group) {
        group = new TDSFieldGroup(this);
        group->GroupName = TemplatesGroupName();
        group->UseInFilter = false;
        m_fieldGroups.Add(group);
    }
    // A linear search of the group by field name; only fields already placed in this group count.
    auto hasTemplate = [group](const QString &name) {
        for (const TDSField *f : *group)
            if (f->FieldName() == name)
                return true;
        return false;
    };
    // AddField returns an index that GetField turns into the field. Every template starts as
    // ftOriginal in the templates group, and the extended loop overwrites the extended type
    // afterwards.
    auto addTemplate = [&](const QString &name, FieldType type, int size) {
        TDSField *f = m_fields.GetField(AddField(TKFieldKind::kfkTemplate, name, nullptr, name));
        f->FieldType = type;
        f->FieldSize = size;
        f->DictionaryProp.FieldTypeEx = TFieldTypeEx::ftOriginal;
        f->SetGroup(group);
        return f;
    };
    // Platform types are walked by ordinal from 0 to fieldTypeCount - 1 and named by
    // fieldTypeName. For example, ordinal 1 gives the template "ftString" with size 0.
    for (int i = 0; i < data::fieldTypeCount; ++i) {
        const FieldType type = FieldType(i);
        const QString name = data::fieldTypeName(type);
        if (hasTemplate(name))
            continue;
        addTemplate(name, type, 0)->ApplyDefaultOperators();
    }
    // ApplyDefaultOperators is called last, once the type, flags, editor and extended type are set
    // on the template.
    for (const ExtendedTemplate &t : extendedTemplates) {
        const QString name = QLatin1String(t.name);
        if (hasTemplate(name))
            continue;
        TDSField *f = addTemplate(name, t.type, t.size);
        f->SetUseInConditions(t.use);
        f->UseInResult = t.use;
        f->SetEditType(t.editType);
        f->DictionaryProp.FieldTypeEx = t.typeEx;
        // Of all the templates, only the ftID one is a key field.
        if (t.typeEx == TFieldTypeEx::ftID)
            f->DictionaryProp.KeyField = true;
        f->ApplyDefaultOperators();
    }
}
