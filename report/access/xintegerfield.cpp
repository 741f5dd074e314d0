/*
 * Gives TXIntegerField its text behaviour by extended type. getText and applyText fall back to
 * TXCustomField unless UsesCustomText holds; otherwise they branch on DataTypeEx to the unit,
 * descriptor, enumeration, label or measure helpers. AfterBind must run before descriptor text
 * works, because it builds the FieldDescriptor and wires it to the dataset, dictionary and group;
 * until then getText gives plain text. The lookup path starts with ConnectLookup storing the
 * factory and list dataset. LookupClick then turns away disabled or read-only senders, and
 * showLookup opens the dialog and writes its result back.
 */
#include "report/access/xintegerfield.h"
#include "report/access/fieldformat.h"
#include "report/access/logging.h"

#include "report/base/umlib.h"
#include "report/dictionary/fields.h"
#include "report/dictionary/structure.h"

#include "platform/components/handlerguard.h"
#include "platform/data/dataset.h"

#include <QWidget>

using T = TFieldTypeEx;

namespace {

// The four extended types shown as named states or kinds; they share left alignment and the
// enumeration format and parse helpers.
bool isEnumeration(T type)
{
    return type == T::ftStatoCom || type == T::ftStatoOrd || type == T::ftTipoMat || type == T::ftTipoVetro;
}

// Removes every occurrence of the prefix, not only a leading one; e.g. "dbo.ORDERS" gives
// "ORDERS".
QString withoutDbo(QString name)
{
    return name.remove(QStringLiteral("dbo."));
}

} // namespace

TXIntegerField::TXIntegerField(const QString &name, data::FieldType type) : TXCustomField(name, type) {}

TXIntegerField::~TXIntegerField() = default;

void TXIntegerField::SetDefaultFx(const QString &fx)
{
    // For any other type the formula is dropped silently, so set the type before the formula.
    if (DataTypeEx() == T::ftDescriptor)
        m_defaultFx = fx;
}

void TXIntegerField::AfterBind(IXDataSet &query, IXDictionary &dictionary)
{
    const T type = DataTypeEx();
    // Other types are not realigned here.
    if (type == T::ftDescriptor || isEnumeration(type) || type == T::ftLabelInteger)
        setAlignment(data::FieldAlignment::Left);
    if (type != T::ftDescriptor)
        return;
    m_descriptor = CreateFieldDescriptor();
    if (!m_descriptor) {
        qCWarning(lcAccess) << "no description formulas for" << fieldName();
        return;
    }
    m_descriptor->SetDataSet(dataSet());
    m_descriptor->SetDbStruct(dictionary.GetDictionaryObject());
    // The group name is tried first; when the descriptor answers false, the table name is used as
    // the group instead.
    if (!m_descriptor->SetDbGroupName(query.GetGroupName()))
        m_descriptor->SetDbGroupName(query.GetTableName());
    m_descriptor->SetDbFieldFx(fieldName());
    m_descriptor->SetSubGroup(m_subGroup);
    m_descriptor->SetOnErrorParsing(OnErrorParsing);
    m_descriptor->SetOnGetSubGroup(OnGetSubGroup);
}

QString TXIntegerField::getText(bool displayText) const
{
    if (!UsesCustomText())
        return TXCustomField::getText(displayText);
    const T type = DataTypeEx();
    if (type == T::ftUM)
        return isNull() ? QString() : GetUMLinearText(asInteger());
    if (type == T::ftDescriptor) {
        IXDataSet *query = Query();
        if (!m_descriptor || !query)
            return TXCustomField::getText(displayText);
        // getText is const, so a dictionary missing at bind time is filled in here from the query
        // on first display, through the descriptor pointer.
        if (!m_descriptor->DbStruct() && query->GetDictionary())
            m_descriptor->SetDbStruct(query->GetDictionary()->GetDictionaryObject());
        // Without a formula the description is looked up by the field's own value; with one, the
        // formula is set only when it differs and then evaluated.
        if (m_defaultFx.isEmpty())
            return m_descriptor->GetDescriptionForKey(value().toQVariant());
        if (m_descriptor->DefaultFx() != m_defaultFx)
            m_descriptor->SetDefaultFx(m_defaultFx);
        return m_descriptor->GetDescription();
    }
    if (isEnumeration(type))
        return FormatEnumeration(this, type);
    if (type == T::ftLabelInteger)
        return LabelText(dataSet(), this, TXCustomField::getText(displayText));
    if (type == T::ftUMQta)
        return FormatMeasure(this, nullptr, nullptr);
    return TXCustomField::getText(displayText);
}

void TXIntegerField::applyText(const QString &text)
{
    if (!UsesCustomText()) {
        TXCustomField::applyText(text);
        return;
    }
    const T type = DataTypeEx();
    if (type == T::ftUM) {
        // Parse order is unit name, then plain number, then default unit; e.g. " 3 " that is no
        // unit name gives 3, and "abc" gives GetDefaultUM().
        int unit = UMIndexOf(text);
        if (unit == -1) {
            bool ok = false;
            unit = text.trimmed().toInt(&ok);
            if (!ok)
                unit = GetDefaultUM();
        }
        setAsInteger(unit);
    } else if (type == T::ftDescriptor) {
        // Descriptor text is computed, so typed text is ignored and the value stays.
        return;
    } else if (isEnumeration(type)) {
        ParseEnumeration(this, type, text);
    } else if (type == T::ftLabelInteger) {
        const QString stored = LabelValue(dataSet(), this, text);
        // An empty mapped value leaves the field unchanged rather than clearing it.
        if (!stored.isEmpty())
            TXCustomField::applyText(stored);
    } else if (type == T::ftUMQta) {
        ParseMeasure(this, nullptr, nullptr, text);
    } else {
        TXCustomField::applyText(text);
    }
}

std::function<void(QObject *)> TXIntegerField::ConnectLookup(IXLookupFormFactory *factory, data::DataSet *lookupDataSet)
{
    m_lookupFactory = factory;
    m_lookupDataSet = lookupDataSet;
    // The handler captures this, so it must not outlive the field; the list dataset is held by
    // QPointer and reads as null once destroyed.
    return [this](QObject *sender) { LookupClick(sender); };
}

void TXIntegerField::LookupClick(QObject *sender)
{
    if (auto *control = qobject_cast<QWidget *>(sender)) {
        if (!control->isEnabled())
            return;
        // Both spellings of the property are checked; a missing property (invalid QVariant) counts
        // as writable, and a sender that is not a widget never blocks.
        for (const char *name : {"ReadOnly", "readOnly"}) {
            const QVariant readOnly = control->property(name);
            if (readOnly.isValid() && readOnly.toBool())
                return;
        }
    }
    showLookup();
}

void TXIntegerField::showLookup()
{
    IXDataSet *query = Query();
    IXDictionary *dictionary = query ? query->GetDictionary() : nullptr;
    if (DataTypeEx() != T::ftLookupID || !m_enableLookup || !m_lookupFactory || !dictionary)
        return;
    const QString table = query->GetTableName();
    // The dictionary entry is looked up by the table name as given, then again with "dbo."
    // removed.
    TDSField *entry = dictionary->FieldByName(0, fieldName(), table);
    if (!entry)
        entry = dictionary->FieldByName(0, fieldName(), withoutDbo(table));
    if (!entry)
        return;
    const QString lookupGroup = entry->DictionaryProp.LookupTable;
    QString formName, filter;
    dictionary->GetLookupForm(lookupGroup, formName);
    dictionary->GetLookupFilter(lookupGroup, filter);

    QVariant values = value().toQVariant();
    // Mode 2 passes only the current value. When the dictionary names a filter field found in this
    // dataset, mode 5 passes name/value pairs for this field and that filter field.
    int mode = 2;
    if (data::Field *filterField = filter.isEmpty() ? nullptr : dataSet()->findField(filter)) {
        values = QVariantList{fieldName(), value().toQVariant(), filterField->fieldName(),
                              filterField->value().toQVariant()};
        mode = 5;
    }
    QVariant result;
    // Only an answer of 1 writes back; any other leaves the record untouched.
    if (m_lookupFactory->ShowLookupForm(formName, values, mode, table, result) != 1)
        return;
    // A refused post is shown, not swallowed; the record stays in edit so nothing typed is lost.
    components::guarded([&] {
        // The list dataset is reopened before the value is set, so the combo box lists records the
        // dialog may have added.
        if (m_lookupDataSet) {
            m_lookupDataSet->close();
            m_lookupDataSet->open();
        }
        data::DataSet *ds = dataSet();
        ds->edit();
        setText(result.toString());
        ds->post();
    });
}
