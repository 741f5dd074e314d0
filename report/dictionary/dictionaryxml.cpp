/*
 * Writes the dictionary model to an XML document and reads it back. WriteDictionaryXml walks
 * operators, template fields, tables, links and field groups in that order, passing each field
 * through writeField and its value editor through writeEditor. ReadDictionaryXml first parses the
 * whole text with checkDocument, which records where each section stands, and only then clears the
 * model and fills it in one or more readSections passes. Those passes read the sections in the
 * fixed order operators, templates, tables, links, field groups, because later sections look up
 * what earlier ones made: fields find operators and templates by name, and links and fields find
 * tables by alias.
 */
#include "report/dictionary/dictionaryxml.h"

#include "platform/data/stringutils.h"
#include "platform/system/prompt.h"
#include "report/dictionary/dictionaryformat.h"
#include "report/dictionary/logging.h"
#include "report/dictionary/structure.h"
#include "report/dictionary/valueeditors.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <optional>

namespace {

// A field without a value editor gets no EDITOR element. The Class attribute names the first class
// in the tested order that the editor matches, but the reader ignores it and rebuilds the editor
// from the field's EditType. An editor of none of these classes still gets an empty EDITOR
// element.
void writeEditor(QXmlStreamWriter &w, const TDSField &f)
{
    const TDSValueEditor *e = f.ValueEditor();
    if (!e)
        return;
    w.writeStartElement(QStringLiteral("EDITOR"));
    if (const auto *t = dynamic_cast<const TDSTextEditor *>(e)) {
        w.writeAttribute(QStringLiteral("Class"), QStringLiteral("TDSTextEditor"));
        w.writeAttribute(QStringLiteral("DefValue"), t->DefaultValue);
        w.writeAttribute(QStringLiteral("EditKind"), QString::number(t->Kind));
        w.writeAttribute(QStringLiteral("ValueType"), QString::number(t->ValueType));
        w.writeAttribute(QStringLiteral("EditMask"), t->EditMask);
        w.writeAttribute(QStringLiteral("UseFormattedValue"), DictionaryFlagText(t->UseFormattedValue));
        w.writeAttribute(QStringLiteral("Options"), QString::number(t->Options));
        w.writeAttribute(QStringLiteral("AutoUpperCase"), DictionaryFlagText(t->AutoUpperCase()));
        w.writeAttribute(QStringLiteral("AutoLowerCase"), DictionaryFlagText(t->AutoLowerCase()));
    } else if (const auto *s = dynamic_cast<const TDSSQLEditor *>(e)) {
        // The list editor's attributes, then the class (in its first place) and SQL.
        w.writeAttribute(QStringLiteral("Class"), QStringLiteral("TDSSQLEditor"));
        w.writeAttribute(QStringLiteral("Items"), data::CommaText(s->Items));
        w.writeAttribute(QStringLiteral("Values"), data::CommaText(s->Values));
        // SQL lines are joined with CRLF, and readEditor turns CRLF back into LF before splitting,
        // so the lines "select a" and "from t" come back as the same two lines.
        w.writeAttribute(QStringLiteral("SQL"), s->SQL.join(QStringLiteral("\r\n")));
    } else if (const auto *l = dynamic_cast<const TDSListEditor *>(e)) {
        w.writeAttribute(QStringLiteral("Class"), QStringLiteral("TDSListEditor"));
        w.writeAttribute(QStringLiteral("Items"), data::CommaText(l->Items));
        w.writeAttribute(QStringLiteral("Values"), data::CommaText(l->Values));
    } else if (const auto *c = dynamic_cast<const TDSCustomEditor *>(e)) {
        w.writeAttribute(QStringLiteral("Class"), QStringLiteral("TDSCustomEditor"));
        w.writeAttribute(QStringLiteral("CustomData"), data::CommaText(c->CustomData));
    }
    w.writeEndElement();
}

// A data field with a template is written short: name, kind, size and the data attributes, because
// reading it reattaches the template and copies the rest from there. Every other field gets the
// full attribute set, its editor and its OPERATORLIST.
void writeField(QXmlStreamWriter &w, const TDSField &f)
{
    w.writeStartElement(QStringLiteral("FIELD"));
    w.writeAttribute(QStringLiteral("FieldName"), f.FieldName());
    w.writeAttribute(QStringLiteral("FieldKind"), FieldKindToStr(f.FieldKind));
    w.writeAttribute(QStringLiteral("FieldSize"), QString::number(f.FieldSize));
    const bool data = f.FieldKind == TKFieldKind::kfkData;
    const bool full = !data || !f.Template();
    if (full) {
        w.writeAttribute(QStringLiteral("DisplayName"), f.DisplayName);
        w.writeAttribute(QStringLiteral("UseInConditions"), DictionaryFlagText(f.UseInConditions()));
        w.writeAttribute(QStringLiteral("UseInResult"), DictionaryFlagText(f.UseInResult));
        w.writeAttribute(QStringLiteral("Quoted"), DictionaryFlagText(f.Quoted));
        w.writeAttribute(QStringLiteral("FieldExpr"), f.FieldExpr);
        w.writeAttribute(QStringLiteral("EditType"), QString::number(int(f.EditType())));
        w.writeAttribute(QStringLiteral("FieldType"), QString::number(int(f.FieldType)));
        w.writeAttribute(QStringLiteral("FieldTypeEx"), QString::number(int(f.DictionaryProp.FieldTypeEx)));
        w.writeAttribute(QStringLiteral("KeyField"), DictionaryFlagText(f.DictionaryProp.KeyField));
        w.writeAttribute(QStringLiteral("SecondaryKey"), DictionaryFlagText(f.DictionaryProp.SecondaryKey));
        w.writeAttribute(QStringLiteral("LookupField"), DictionaryFlagText(f.DictionaryProp.LookupField));
    }
    // Only data fields carry their template, their first table's alias, the lookup table and the
    // origin; a missing template or table is written as an empty value.
    if (data) {
        w.writeAttribute(QStringLiteral("Template"), f.Template() ? f.Template()->FieldName() : QString());
        w.writeAttribute(QStringLiteral("TableAlias"), f.Tables.Count() ? f.Tables.GetTable(0)->TableAlias() : QString());
        w.writeAttribute(QStringLiteral("LookupTable"), f.DictionaryProp.LookupTable);
        w.writeAttribute(QStringLiteral("Origin"), f.DictionaryProp.Origin);
    }
    // The child elements come last because QXmlStreamWriter accepts attributes only before an
    // element's content. EditType etAuto has no editor to write.
    if (full) {
        if (f.EditType() != TDSEditType::etAuto)
            writeEditor(w, f);
        w.writeStartElement(QStringLiteral("OPERATORLIST"));
        for (int i = 0; i < f.OperatorCount(); ++i) {
            w.writeStartElement(QStringLiteral("ITEM"));
            w.writeAttribute(QStringLiteral("Name"), f.Operators(i)->Name);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

// The alias the writer treats as implied by a table name: spaces become underscores, so "Order
// Lines" gives "Order_Lines".
QString derivedAlias(const QString &name)
{
    return QString(name).replace(u' ', u'_');
}

} // namespace

// Builds the document in memory with two-space indentation. Sections, and the attributes within
// each element, follow a fixed order, and empty values are written as empty attributes rather than
// left out, except for a table's Alias.
QByteArray WriteDictionaryXml(const TKCustomDBStructure &constDict)
{
    auto &d = const_cast<TKCustomDBStructure &>(constDict);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("DICTIONARY"));

    w.writeStartElement(QStringLiteral("OPERATORS"));
    for (int i = 0; i < d.GetOperatorCount(); ++i) {
        const TDSOperator *op = d.GetOperator(i);
        w.writeStartElement(QStringLiteral("OPERATOR"));
        w.writeAttribute(QStringLiteral("Name"), op->Name);
        w.writeAttribute(QStringLiteral("DisplayName"), op->DisplayName);
        w.writeAttribute(QStringLiteral("SQLName"), op->SQLExpr);
        w.writeAttribute(QStringLiteral("ValFormat"), op->ValFormat);
        // An operator without a type of its own (ftUnknown) is written as SameAsField.
        w.writeAttribute(QStringLiteral("ExprType"), op->ExprType == data::FieldType::ftUnknown
                                                         ? QStringLiteral("SameAsField")
                                                         : data::fieldTypeName(op->ExprType));
        w.writeAttribute(QStringLiteral("AppliedTypes"), AppliedTypesText(op->AppliedTypes));
        w.writeAttribute(QStringLiteral("ValueKind"), ValueKindToStr(op->ValueKind));
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("TEMPLATES"));
    // Templates are the fields of the group named by TemplatesGroupName; when that group does not
    // exist, the TEMPLATES element stays empty.
    if (const TDSFieldGroup *t = d.FieldGroups().Template())
        for (const TDSField *f : *t)
            writeField(w, *f);
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("TABLES"));
    for (const TDSTable *t : d.Tables()) {
        w.writeStartElement(QStringLiteral("TABLE"));
        w.writeAttribute(QStringLiteral("TableName"), t->TableName());
        w.writeAttribute(QStringLiteral("DisplayName"), t->DisplayName);
        w.writeAttribute(QStringLiteral("Quotes"), DictionaryFlagText(t->Quoted));
        // Links name their tables by alias: keep an alias the name does not give.
        if (t->TableAlias() != derivedAlias(t->TableName()))
            w.writeAttribute(QStringLiteral("Alias"), t->TableAlias());
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("LINKS"));
    for (const TDSLink *l : d.LinkList()) {
        w.writeStartElement(QStringLiteral("LINK"));
        // A link whose table is missing writes an empty alias in that place.
        w.writeAttribute(QStringLiteral("Table1"), l->Table1 ? l->Table1->TableAlias() : QString());
        w.writeAttribute(QStringLiteral("Table2"), l->Table2 ? l->Table2->TableAlias() : QString());
        w.writeAttribute(QStringLiteral("Fields1"), data::CommaText(l->Fields1));
        w.writeAttribute(QStringLiteral("Fields2"), data::CommaText(l->Fields2));
        w.writeAttribute(QStringLiteral("Operators"), data::CommaText(l->Operators));
        w.writeAttribute(QStringLiteral("QuoteFields"), DictionaryFlagText(l->QuoteFields));
        w.writeAttribute(QStringLiteral("LinkType"), QString::number(int(l->LinkType)));
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("FIELDGROUPS"));
    // Field groups come in the order SortedFieldGroups gives, each followed by its fields in the
    // order the group iterates them.
    for (const TDSFieldGroup *g : SortedFieldGroups(d)) {
        w.writeStartElement(QStringLiteral("FIELDGROUP"));
        w.writeAttribute(QStringLiteral("GroupName"), g->GroupName);
        w.writeAttribute(QStringLiteral("DescriptionFx"), g->DescriptionFx);
        w.writeAttribute(QStringLiteral("LookupForm"), g->LookupForm);
        w.writeAttribute(QStringLiteral("LookupFilter"), g->LookupFilter);
        w.writeAttribute(QStringLiteral("UseInFilter"), DictionaryFlagText(g->UseInFilter));
        w.writeStartElement(QStringLiteral("FIELDS"));
        for (const TDSField *f : *g)
            writeField(w, *f);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeEndElement();
    w.writeEndDocument();
    // The document starts at its root element, without a leading line break.
    if (out.startsWith('\n'))
        out.remove(0, 1);
    return out;
}

namespace {

// A document is read in two passes: one checks that it parses, so that a damaged file
// leaves the model as it was; the second fills the model element by element, keeping
// no more than one field's attributes at a time.
using Attributes = QXmlStreamAttributes;

// A missing attribute reads as an empty string, so callers that must tell absent from empty call
// has first.
QString attr(const Attributes &e, const char *name)
{
    return e.value(QLatin1String(name)).toString();
}

bool has(const Attributes &e, const char *name)
{
    return e.hasAttribute(QLatin1String(name));
}

// Only "1" or "true" in any case, after trimming, count as set; "0", "yes", an empty value and a
// missing attribute all read as false.
bool boolAttr(const Attributes &e, const char *name)
{
    const QStringView v = e.value(QLatin1String(name)).trimmed();
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The failure for an element whose attributes cannot be used; its text names the attribute.
EKDBStructError badElement(const QString &why)
{
    return EKDBStructError(0, why);
}

// A required number: a missing or malformed one fails the element.
int intAttr(const Attributes &e, const char *name)
{
    if (!has(e, name))
        throw badElement(QStringLiteral("missing attribute ") + QLatin1String(name));
    bool ok = false;
    // Surrounding spaces are allowed, so " 12 " gives 12, while "1.5" or an empty value fails.
    const int v = e.value(QLatin1String(name)).trimmed().toInt(&ok);
    if (!ok)
        throw badElement(QStringLiteral("attribute ") + QLatin1String(name) + QStringLiteral(" is no number"));
    return v;
}

// An absent attribute gives 0, but a present and malformed value still fails through intAttr.
int optionalInt(const Attributes &e, const char *name)
{
    return has(e, name) ? intAttr(e, name) : 0;
}

// Splits with data::SplitCommaList, the counterpart of the data::CommaText the writer uses.
QStringList commaList(const QString &text)
{
    QStringList list;
    data::SplitCommaList(text, list);
    return list;
}

// Empty items from doubled commas are skipped. Names that StrToFieldType does not know, or whose
// ordinal falls outside the field types, are dropped, so a bad entry never fails the operator.
TAppliedTypes appliedTypesFrom(const QString &text)
{
    TAppliedTypes types;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const int ordinal = StrToFieldType(item.trimmed());
        if (ordinal >= 0 && ordinal < data::fieldTypeCount)
            types.include(data::FieldType(ordinal));
    }
    return types;
}

bool isNamed(const QXmlStreamReader &r, const char *name)
{
    return r.qualifiedName() == QLatin1String(name);
}

// The attributes of each child named name of the current element; what the children
// hold is passed over.
template <typename Each>
void eachEmptyChild(QXmlStreamReader &r, const char *name, Each each)
{
    // readNextStartElement returns false at the parent's end tag, which ends the loop.
    // skipCurrentElement moves past each child, matching or not, so the reader always stands after
    // one child before the next round.
    while (r.readNextStartElement()) {
        if (isNamed(r, name))
            each(r.attributes());
        r.skipCurrentElement();
    }
}

// One FIELD element: its attributes, those of its first EDITOR and the operator names
// of its first OPERATORLIST (absent when it has none).
struct FieldElement {
    Attributes attributes;
    std::optional<Attributes> editor;
    std::optional<QStringList> operators;
};

// Reads the FIELD element the reader stands on, up to its end.
FieldElement readFieldElement(QXmlStreamReader &r)
{
    // Only the first EDITOR and the first OPERATORLIST count; later ones and any other children
    // are skipped.
    FieldElement e{r.attributes(), std::nullopt, std::nullopt};
    while (r.readNextStartElement()) {
        if (!e.editor && isNamed(r, "EDITOR")) {
            e.editor = r.attributes();
            r.skipCurrentElement();
        } else if (!e.operators && isNamed(r, "OPERATORLIST")) {
            e.operators.emplace();
            eachEmptyChild(r, "ITEM", [&](const Attributes &item) { e.operators->append(attr(item, "Name")); });
        } else {
            r.skipCurrentElement();
        }
    }
    return e;
}

// The editor object already exists because readFullSet calls SetEditType first, so EditType, not
// the Class attribute, decides which branch runs. A field with an editor but no EDITOR element
// keeps the new editor's defaults.
void readEditor(TDSField &f, const FieldElement &field)
{
    TDSValueEditor *e = f.ValueEditor();
    if (!e || !field.editor)
        return;
    const Attributes &x = *field.editor;
    if (auto *t = dynamic_cast<TDSTextEditor *>(e)) {
        // DefValue is the one required attribute of a text editor; without it the field fails,
        // while the other attributes default to 0, empty or false.
        if (!has(x, "DefValue"))
            throw badElement(QStringLiteral("the text editor has no DefValue"));
        t->DefaultValue = attr(x, "DefValue");
        t->Kind = optionalInt(x, "EditKind");
        t->ValueType = qint16(optionalInt(x, "ValueType"));
        t->EditMask = attr(x, "EditMask");
        t->UseFormattedValue = boolAttr(x, "UseFormattedValue");
        t->SetAutoUpperCase(boolAttr(x, "AutoUpperCase"));
        t->SetAutoLowerCase(boolAttr(x, "AutoLowerCase"));
    } else if (auto *l = dynamic_cast<TDSListEditor *>(e)) {
        l->Items = commaList(attr(x, "Items"));
        l->Values = commaList(attr(x, "Values"));
        if (auto *s = dynamic_cast<TDSSQLEditor *>(e)) {
            QString sql = attr(x, "SQL");
            sql.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // An empty SQL attribute gives no lines, since splitting an empty string would give
            // one empty line.
            s->SQL = sql.isEmpty() ? QStringList() : sql.split(u'\n');
        }
    } else if (auto *c = dynamic_cast<TDSCustomEditor *>(e)) {
        c->CustomData = commaList(attr(x, "CustomData"));
    }
}

// Reads the attributes of the full set. EditType, FieldType, FieldTypeEx, KeyField, SecondaryKey
// and LookupField are required numbers, so a short element (one written with a template) whose
// template cannot be found fails here.
void readFullSet(TDSField &f, const FieldElement &field)
{
    const Attributes &e = field.attributes;
    f.DisplayName = attr(e, "DisplayName");
    f.SetUseInConditions(boolAttr(e, "UseInConditions"));
    f.UseInResult = boolAttr(e, "UseInResult");
    f.Quoted = boolAttr(e, "Quoted");
    f.FieldExpr = attr(e, "FieldExpr");
    const int editType = intAttr(e, "EditType");
    // Values from 0 to etSQL are accepted; anything outside that range fails the field before
    // SetEditType can build an editor.
    if (editType < 0 || editType > int(TDSEditType::etSQL))
        throw badElement(QStringLiteral("EditType out of range"));
    // This must come before readEditor, which fills in the editor that this call creates.
    f.SetEditType(TDSEditType(editType));
    f.FieldType = data::fieldTypeFromOrdinal(intAttr(e, "FieldType"));
    f.DictionaryProp.FieldTypeEx = FieldTypeExFromOrdinal(intAttr(e, "FieldTypeEx"));
    f.DictionaryProp.KeyField = intAttr(e, "KeyField") != 0;
    f.DictionaryProp.SecondaryKey = intAttr(e, "SecondaryKey") != 0;
    f.DictionaryProp.LookupField = intAttr(e, "LookupField") != 0;
    qCDebug(lcDictionary).noquote() << "FieldName = " + f.FieldName();
    readEditor(f, field);
    // An absent OPERATORLIST keeps the field's current operators; a present one, even an empty
    // one, replaces them. An unknown name throws from AddOperatorByName after the names before it
    // have been added.
    if (field.operators) {
        f.ClearOperators();
        for (const QString &name : *field.operators)
            f.AddOperatorByName(name);
    }
}

// Query errors give their own message; anything else falls back to what(), taken as UTF-8.
QString failureText(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const EKSimpleQueryError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

void showFailure(const QString &text)
{
    sys::showMessage(sys::PromptKind::Error, QStringLiteral("Dictionary"), text);
}

// Fills one field from its element. Any std::exception is shown as a message prefixed with the
// field name and then swallowed, so the caller goes on with the next field, and attributes applied
// before the failure stay.
void readField(TKCustomDBStructure &d, TDSField &f, const FieldElement &field)
{
    const Attributes &e = field.attributes;
    try {
        // An unknown FieldKind keeps the kind the field already has, such as kfkTemplate from
        // readTemplate or kfkData from readGroup.
        const int kind = StrToFieldKind(attr(e, "FieldKind"));
        if (kind >= 0)
            f.FieldKind = TKFieldKind(kind);
        f.FieldSize = optionalInt(e, "FieldSize");
        // SetFieldName throws for virtual fields.
        if (f.FieldKind != TKFieldKind::kfkVirtual)
            f.SetFieldName(attr(e, "FieldName"));
        if (f.FieldKind != TKFieldKind::kfkData) {
            readFullSet(f, field);
            return;
        }
        // A data field whose named template is found among the templates takes its values from it
        // through SetTemplate; an empty or unknown Template falls back to reading the full
        // attribute set.
        TDSField *t = d.FieldByName(0, attr(e, "Template"), TemplatesGroupName());
        if (t && !attr(e, "Template").isEmpty())
            f.SetTemplate(t);
        else
            readFullSet(f, field);
        const QString alias = attr(e, "TableAlias");
        // The field is attached to the table with that alias; when no table matches, nothing is
        // added.
        if (TDSTable *table = d.TableByName(1, alias))
            f.Tables.Add(table);
        if (f.Tables.Count() > 0 && !alias.isEmpty())
            f.Tables.GetTable(0)->SetTableAlias(alias);
        f.DictionaryProp.LookupTable = attr(e, "LookupTable");
        f.DictionaryProp.Origin = attr(e, "Origin");
    } catch (const std::exception &ex) {
        showFailure(f.FieldName() + QStringLiteral(": ") + failureText(ex));
    }
}

// Operators are matched by name: one already in the model is updated in place, otherwise a new one
// is created. An OPERATOR without Name is ignored, and an unknown ValueKind keeps the operator's
// current one.
void readOperator(TKCustomDBStructure &d, const Attributes &e)
{
    if (!has(e, "Name"))
        return;
    TDSOperator *op = d.OperatorByNameOrCreate(attr(e, "Name"));
    op->Name = attr(e, "Name");
    op->DisplayName = attr(e, "DisplayName");
    op->SQLExpr = attr(e, "SQLName");
    op->ValFormat = attr(e, "ValFormat");
    op->AppliedTypes = appliedTypesFrom(attr(e, "AppliedTypes"));
    const int kind = StrToValueKind(attr(e, "ValueKind"));
    if (kind >= 0)
        op->ValueKind = TValueKind(kind);
}

// Template fields are looked up in the templates group and created as kfkTemplate when absent.
// SetGroup runs after readField, so a field that failed partway still joins the group.
void readTemplate(TKCustomDBStructure &d, TDSFieldGroup &templates, const FieldElement &field)
{
    if (!has(field.attributes, "FieldName"))
        return;
    const QString name = attr(field.attributes, "FieldName");
    TDSField *f = d.FieldByName(0, name, TemplatesGroupName());
    if (!f)
        f = d.Fields().GetField(d.AddField(TKFieldKind::kfkTemplate, QString(), nullptr, name));
    readField(d, *f, field);
    f->SetGroup(&templates);
}

// Tables are always created anew, since ReadDictionaryXml cleared them first. An absent Alias
// leaves the alias SetTableName gave; the writer drops Alias only when it equals the name with
// spaces turned into underscores.
void readTable(TKCustomDBStructure &d, const Attributes &e)
{
    auto *t = new TDSTable(&d);
    t->SetTableName(attr(e, "TableName"));
    if (has(e, "Alias"))
        t->SetTableAlias(attr(e, "Alias"));
    t->DisplayName = attr(e, "DisplayName");
    t->Quoted = boolAttr(e, "Quotes");
    d.Tables().Add(t);
}

void readLink(TKCustomDBStructure &d, const Attributes &e)
{
    // The unique_ptr owns the link until AddLinkByRef takes it, so a link that fails is freed
    // rather than added.
    auto link = std::make_unique<TDSLink>(&d);
    try {
        // Links name their tables by alias, as they were written.
        link->Table1 = d.TableByName(1, attr(e, "Table1"));
        link->Table2 = d.TableByName(1, attr(e, "Table2"));
        if (!link->Table1 || !link->Table2)
            throw EKDBStructError::CreateFmt(dberr::NoSuchTable, {link->Table1 ? attr(e, "Table2") : attr(e, "Table1")});
        link->Fields1 = commaList(attr(e, "Fields1"));
        link->Fields2 = commaList(attr(e, "Fields2"));
        link->Operators = commaList(attr(e, "Operators"));
        link->QuoteFields = boolAttr(e, "QuoteFields");
        const int type = optionalInt(e, "LinkType");
        // A missing LinkType reads as 0; values outside 0 to 3 become ltInner.
        link->LinkType = type >= 0 && type <= 3 ? TDSLinkType(type) : TDSLinkType::ltInner;
        link->ApplyDefOperator();
        d.AddLinkByRef(link.release());
    } catch (const std::exception &) {
        showFailure(attr(e, "Table1") + u' ' + attr(e, "Table2"));
    }
}

// The FIELDGROUP element the reader stands on, up to its end. A failure drops the
// group's remaining fields, not the group.
void readGroup(TKCustomDBStructure &d, QXmlStreamReader &r)
{
    // The attributes are copied before the reader moves on into the children.
    const Attributes e = r.attributes();
    auto *g = new TDSFieldGroup(&d);
    // The group joins the model before its fields are read, so it stays even when a field fails.
    d.FieldGroups().Add(g);
    g->GroupName = attr(e, "GroupName");
    g->DescriptionFx = attr(e, "DescriptionFx");
    g->LookupForm = attr(e, "LookupForm");
    g->LookupFilter = attr(e, "LookupFilter");
    g->UseInFilter = boolAttr(e, "UseInFilter");
    // seenFields limits reading to the first FIELDS element; failed marks that a field failed.
    bool seenFields = false, failed = false;
    while (r.readNextStartElement()) {
        if (seenFields || !isNamed(r, "FIELDS")) {
            r.skipCurrentElement();
            continue;
        }
        seenFields = true;
        while (r.readNextStartElement()) {
            if (!isNamed(r, "FIELD")) {
                r.skipCurrentElement();
                continue;
            }
            // After a failure each FIELD is still read to its end, which keeps the reader in step,
            // but it is no longer applied.
            const FieldElement field = readFieldElement(r);
            if (failed)
                continue;
            try {
                const QString name = attr(field.attributes, "FieldName");
                // A field of the same name already in this group is reused; otherwise a new data
                // field is added to the model's field list.
                TDSField *f = d.FieldByName(0, name, g->GroupName);
                if (!f)
                    f = d.Fields().GetField(d.AddField(TKFieldKind::kfkData, QString(), nullptr, name));
                readField(d, *f, field);
                f->SetGroup(g);
            } catch (const std::exception &ex) {
                failed = true;
                showFailure(g->GroupName + QStringLiteral(": ") + failureText(ex));
            }
        }
    }
}

// The sections under the root, in the order they are read whatever their order in
// the document; only the first of each name counts.
enum class Section { Operators, Templates, Tables, Links, FieldGroups, Count };
// The names follow the order of Section, so the index sectionOf returns is a Section value.
constexpr const char *sectionNames[] = {"OPERATORS", "TEMPLATES", "TABLES", "LINKS", "FIELDGROUPS"};

int sectionOf(const QXmlStreamReader &r)
{
    for (int i = 0; i < int(Section::Count); ++i)
        if (isNamed(r, sectionNames[i]))
            return i;
    return -1;
}

// Where each section first stands among the root's children (-1 when absent).
using SectionPlaces = std::array<int, int(Section::Count)>;

// A full parse that changes nothing in the model. Every child of the root counts toward the
// places, whether it is a section or not: with children TABLES, OPERATORS, NOTES, LINKS the places
// are Operators 1, Templates -1, Tables 0, Links 3, FieldGroups -1. A repeated section keeps its
// first place.
sys::Result<SectionPlaces> checkDocument(const QByteArray &text)
{
    QXmlStreamReader r(text);
    // Names are compared as written (qualifiedName), prefix included.
    r.setNamespaceProcessing(false);
    SectionPlaces places;
    places.fill(-1);
    int depth = 0, child = 0;
    std::optional<QString> root;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (depth == 1 && !root) {
                root = r.qualifiedName().toString();
            } else if (depth == 2) {
                const int s = sectionOf(r);
                if (s >= 0 && places[s] < 0)
                    places[s] = child;
                ++child;
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    // A parse error is reported before a wrong root is, and it gives the line and column where the
    // reader stopped.
    if (r.hasError())
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The dictionary XML does not parse: ") + r.errorString(),
                              QStringLiteral("line %1, column %2").arg(r.lineNumber()).arg(r.columnNumber()));
    // A well-formed document with any other root fails as well.
    if (root != QLatin1String("DICTIONARY"))
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The document is no dictionary"),
                              QStringLiteral("root element %1").arg(root.value_or(QString())));
    return places;
}

// One pass over a checked document reading the sections in wanted, each at its place.
void readSections(TKCustomDBStructure &d, const QByteArray &text, const SectionPlaces &places,
                  const std::array<bool, int(Section::Count)> &wanted)
{
    QXmlStreamReader r(text);
    r.setNamespaceProcessing(false);
    if (!r.readNextStartElement())
        return;
    // child counts every child of the root, just as checkDocument does, so a section is read only
    // at its recorded place and later repeats of it are skipped.
    for (int child = 0; r.readNextStartElement(); ++child) {
        const int s = sectionOf(r);
        if (s < 0 || !wanted[s] || places[s] != child) {
            r.skipCurrentElement();
            continue;
        }
        switch (Section(s)) {
        case Section::Operators:
            eachEmptyChild(r, "OPERATOR", [&](const Attributes &e) { readOperator(d, e); });
            break;
        case Section::Templates: {
            // Without a templates group, every template FIELD is skipped.
            TDSFieldGroup *templates = d.FieldGroups().Template();
            while (r.readNextStartElement()) {
                if (templates && isNamed(r, "FIELD"))
                    readTemplate(d, *templates, readFieldElement(r));
                else
                    r.skipCurrentElement();
            }
            break;
        }
        case Section::Tables:
            eachEmptyChild(r, "TABLE", [&](const Attributes &e) { readTable(d, e); });
            break;
        case Section::Links:
            eachEmptyChild(r, "LINK", [&](const Attributes &e) { readLink(d, e); });
            break;
        case Section::FieldGroups:
            while (r.readNextStartElement()) {
                if (isNamed(r, "FIELDGROUP"))
                    readGroup(d, r);
                else
                    r.skipCurrentElement();
            }
            break;
        case Section::Count:
            break;
        }
    }
}

} // namespace

// The whole text is checked before ClearStructure and ClearTables run, so a document that does not
// parse leaves the model untouched.
sys::Result<void> ReadDictionaryXml(TKCustomDBStructure &d, const QByteArray &text)
{
    const auto places = checkDocument(text);
    if (!places)
        return places.error();

    d.ClearStructure();
    d.ClearTables();
    // Sections in document order take one pass; each section that stands before one
    // read already starts another.
    std::array<bool, int(Section::Count)> wanted{};
    // Worked example with the places above: Operators at 1 is wanted first. Tables at 0 stands
    // before 1, so a pass reads Operators alone; Tables and then Links at 3 go into a second pass.
    // The reading order stays Operators, Tables, Links even though the document has Tables first.
    int last = -1;
    for (int s = 0; s < int(Section::Count); ++s) {
        const int at = (*places)[s];
        if (at < 0)
            continue;
        if (at < last) {
            readSections(d, text, *places, wanted);
            wanted.fill(false);
        }
        wanted[s] = true;
        last = at;
    }
    readSections(d, text, *places, wanted);
    // A freshly read model counts as unmodified.
    d.SetModified(false);
    return {};
}
