#include "report/dictionary/dictionaryxml.h"

#include "platform/data/stringutils.h"
#include "platform/system/prompt.h"
#include "report/dictionary/logging.h"
#include "report/dictionary/structure.h"
#include "report/dictionary/valueeditors.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

QString b01(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

QString appliedTypesText(const TAppliedTypes &types)
{
    QString out;
    for (int i = 0; i < data::fieldTypeCount; ++i)
        if (types.contains(data::FieldType(i)))
            out += data::fieldTypeName(data::FieldType(i)) + u',';
    return out;
}

TAppliedTypes appliedTypesFrom(const QString &text, bool byName)
{
    TAppliedTypes types;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        int ordinal = -1;
        if (byName)
            ordinal = StrToFieldType(t);
        else {
            bool ok = false;
            ordinal = t.toInt(&ok);
            if (!ok)
                ordinal = -1;
        }
        if (ordinal >= 0 && ordinal < data::fieldTypeCount)
            types.include(data::FieldType(ordinal));
    }
    return types;
}

QStringList sortedGroupNames(const TKCustomDBStructure &d)
{
    QStringList names;
    for (const TDSFieldGroup *g : const_cast<TKCustomDBStructure &>(d).FieldGroups())
        names << g->GroupName;
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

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
        w.writeAttribute(QStringLiteral("UseFormattedValue"), b01(t->UseFormattedValue));
        w.writeAttribute(QStringLiteral("Options"), QString::number(t->Options));
        w.writeAttribute(QStringLiteral("AutoUpperCase"), b01(t->AutoUpperCase()));
        w.writeAttribute(QStringLiteral("AutoLowerCase"), b01(t->AutoLowerCase()));
    } else if (const auto *s = dynamic_cast<const TDSSQLEditor *>(e)) {
        // The list editor's attributes, then the class (in its first place) and SQL.
        w.writeAttribute(QStringLiteral("Class"), QStringLiteral("TDSSQLEditor"));
        w.writeAttribute(QStringLiteral("Items"), data::CommaText(s->Items));
        w.writeAttribute(QStringLiteral("Values"), data::CommaText(s->Values));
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
        w.writeAttribute(QStringLiteral("UseInConditions"), b01(f.UseInConditions()));
        w.writeAttribute(QStringLiteral("UseInResult"), b01(f.UseInResult));
        w.writeAttribute(QStringLiteral("Quoted"), b01(f.Quoted));
        w.writeAttribute(QStringLiteral("FieldExpr"), f.FieldExpr);
        w.writeAttribute(QStringLiteral("EditType"), QString::number(int(f.EditType())));
        w.writeAttribute(QStringLiteral("FieldType"), QString::number(int(f.FieldType)));
        w.writeAttribute(QStringLiteral("FieldTypeEx"), QString::number(int(f.DictionaryProp.FieldTypeEx)));
        w.writeAttribute(QStringLiteral("KeyField"), b01(f.DictionaryProp.KeyField));
        w.writeAttribute(QStringLiteral("SecondaryKey"), b01(f.DictionaryProp.SecondaryKey));
        w.writeAttribute(QStringLiteral("LookupField"), b01(f.DictionaryProp.LookupField));
    }
    if (data) {
        w.writeAttribute(QStringLiteral("Template"), f.Template() ? f.Template()->FieldName() : QString());
        w.writeAttribute(QStringLiteral("TableAlias"), f.Tables.Count() ? f.Tables.GetTable(0)->TableAlias() : QString());
        w.writeAttribute(QStringLiteral("LookupTable"), f.DictionaryProp.LookupTable);
        w.writeAttribute(QStringLiteral("Origin"), f.DictionaryProp.Origin);
    }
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

QString derivedAlias(const QString &name)
{
    return QString(name).replace(u' ', u'_');
}

} // namespace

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
        w.writeAttribute(QStringLiteral("ExprType"), op->ExprType == data::FieldType::ftUnknown
                                                         ? QStringLiteral("SameAsField")
                                                         : data::fieldTypeName(op->ExprType));
        w.writeAttribute(QStringLiteral("AppliedTypes"), appliedTypesText(op->AppliedTypes));
        w.writeAttribute(QStringLiteral("ValueKind"), ValueKindToStr(op->ValueKind));
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("TEMPLATES"));
    if (const TDSFieldGroup *t = d.FieldGroups().Template())
        for (const TDSField *f : *t)
            writeField(w, *f);
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("TABLES"));
    for (const TDSTable *t : d.Tables()) {
        w.writeStartElement(QStringLiteral("TABLE"));
        w.writeAttribute(QStringLiteral("TableName"), t->TableName());
        w.writeAttribute(QStringLiteral("DisplayName"), t->DisplayName);
        w.writeAttribute(QStringLiteral("Quotes"), b01(t->Quoted));
        // Links name their tables by alias: keep an alias the name does not give.
        if (t->TableAlias() != derivedAlias(t->TableName()))
            w.writeAttribute(QStringLiteral("Alias"), t->TableAlias());
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("LINKS"));
    for (const TDSLink *l : d.LinkList()) {
        w.writeStartElement(QStringLiteral("LINK"));
        w.writeAttribute(QStringLiteral("Table1"), l->Table1 ? l->Table1->TableAlias() : QString());
        w.writeAttribute(QStringLiteral("Table2"), l->Table2 ? l->Table2->TableAlias() : QString());
        w.writeAttribute(QStringLiteral("Fields1"), data::CommaText(l->Fields1));
        w.writeAttribute(QStringLiteral("Fields2"), data::CommaText(l->Fields2));
        w.writeAttribute(QStringLiteral("Operators"), data::CommaText(l->Operators));
        w.writeAttribute(QStringLiteral("QuoteFields"), b01(l->QuoteFields));
        w.writeAttribute(QStringLiteral("LinkType"), QString::number(int(l->LinkType)));
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("FIELDGROUPS"));
    for (const QString &name : sortedGroupNames(d)) {
        if (name.compare(TemplatesGroupName(), Qt::CaseInsensitive) == 0)
            continue;
        const TDSFieldGroup *g = d.FieldGroups().FindGroup(name);
        w.writeStartElement(QStringLiteral("FIELDGROUP"));
        w.writeAttribute(QStringLiteral("GroupName"), g->GroupName);
        w.writeAttribute(QStringLiteral("DescriptionFx"), g->DescriptionFx);
        w.writeAttribute(QStringLiteral("LookupForm"), g->LookupForm);
        w.writeAttribute(QStringLiteral("LookupFilter"), g->LookupFilter);
        w.writeAttribute(QStringLiteral("UseInFilter"), b01(g->UseInFilter));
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

QString attr(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name));
}

bool boolAttr(const QDomElement &e, const char *name)
{
    const QString v = attr(e, name).trimmed();
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// A required number: a missing or malformed one fails the element.
int intAttr(const QDomElement &e, const char *name)
{
    if (!e.hasAttribute(QLatin1String(name)))
        throw std::runtime_error(std::string("missing attribute ") + name);
    bool ok = false;
    const int v = attr(e, name).trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(std::string("attribute ") + name + " is no number");
    return v;
}

int optionalInt(const QDomElement &e, const char *name)
{
    return e.hasAttribute(QLatin1String(name)) ? intAttr(e, name) : 0;
}

QStringList commaList(const QString &text)
{
    QStringList list;
    data::SplitCommaList(text, list);
    return list;
}

void readEditor(TDSField &f, const QDomElement &field)
{
    TDSValueEditor *e = f.ValueEditor();
    const QDomElement x = field.firstChildElement(QStringLiteral("EDITOR"));
    if (!e || x.isNull())
        return;
    if (auto *t = dynamic_cast<TDSTextEditor *>(e)) {
        if (!x.hasAttribute(QStringLiteral("DefValue")))
            throw std::runtime_error("the text editor has no DefValue");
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
            s->SQL = sql.isEmpty() ? QStringList() : sql.split(u'\n');
        }
    } else if (auto *c = dynamic_cast<TDSCustomEditor *>(e)) {
        c->CustomData = commaList(attr(x, "CustomData"));
    }
}

void readFullSet(TDSField &f, const QDomElement &e)
{
    f.DisplayName = attr(e, "DisplayName");
    f.SetUseInConditions(boolAttr(e, "UseInConditions"));
    f.UseInResult = boolAttr(e, "UseInResult");
    f.Quoted = boolAttr(e, "Quoted");
    f.FieldExpr = attr(e, "FieldExpr");
    const int editType = intAttr(e, "EditType");
    if (editType < 0 || editType > int(TDSEditType::etSQL))
        throw std::runtime_error("EditType out of range");
    f.SetEditType(TDSEditType(editType));
    f.FieldType = data::fieldTypeFromOrdinal(intAttr(e, "FieldType"));
    f.DictionaryProp.FieldTypeEx = FieldTypeExFromOrdinal(intAttr(e, "FieldTypeEx"));
    f.DictionaryProp.KeyField = intAttr(e, "KeyField") != 0;
    f.DictionaryProp.SecondaryKey = intAttr(e, "SecondaryKey") != 0;
    f.DictionaryProp.LookupField = intAttr(e, "LookupField") != 0;
    qCDebug(lcDictionary).noquote() << "FieldName = " + f.FieldName();
    readEditor(f, e);
    const QDomElement list = e.firstChildElement(QStringLiteral("OPERATORLIST"));
    if (!list.isNull()) {
        f.ClearOperators();
        for (QDomElement item = list.firstChildElement(QStringLiteral("ITEM")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("ITEM")))
            f.AddOperatorByName(attr(item, "Name"));
    }
}

QString failureText(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const EKSimpleQueryError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

void readField(TKCustomDBStructure &d, TDSField &f, const QDomElement &e)
{
    try {
        const int kind = StrToFieldKind(attr(e, "FieldKind"));
        if (kind >= 0)
            f.FieldKind = TKFieldKind(kind);
        f.FieldSize = optionalInt(e, "FieldSize");
        if (f.FieldKind != TKFieldKind::kfkVirtual)
            f.SetFieldName(attr(e, "FieldName"));
        if (f.FieldKind != TKFieldKind::kfkData) {
            readFullSet(f, e);
            return;
        }
        TDSField *t = d.FieldByName(0, attr(e, "Template"), TemplatesGroupName());
        if (t && !attr(e, "Template").isEmpty())
            f.SetTemplate(t);
        else
            readFullSet(f, e);
        const QString alias = attr(e, "TableAlias");
        if (TDSTable *table = d.TableByName(1, alias))
            f.Tables.Add(table);
        if (f.Tables.Count() > 0 && !alias.isEmpty())
            f.Tables.GetTable(0)->SetTableAlias(alias);
        f.DictionaryProp.LookupTable = attr(e, "LookupTable");
        f.DictionaryProp.Origin = attr(e, "Origin");
    } catch (const std::exception &ex) {
        sys::showMessage(sys::PromptKind::Error, QStringLiteral("Dictionary"),
                         f.FieldName() + QStringLiteral(": ") + failureText(ex));
    }
}

} // namespace

sys::Result<void> ReadDictionaryXml(TKCustomDBStructure &d, const QByteArray &text)
{
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    if (!doc.setContent(text, &message, &line, &column))
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The dictionary XML does not parse: ") + message,
                              QStringLiteral("line %1, column %2").arg(line).arg(column));
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("DICTIONARY"))
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("The document is no dictionary"),
                              QStringLiteral("root element %1").arg(root.tagName()));

    d.ClearStructure();
    d.ClearTables();
    auto children = [&](const char *parent, const char *child, auto each) {
        const QDomElement p = root.firstChildElement(QLatin1String(parent));
        for (QDomElement e = p.firstChildElement(QLatin1String(child)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(child)))
            each(e);
    };

    children("OPERATORS", "OPERATOR", [&](const QDomElement &e) {
        if (!e.hasAttribute(QStringLiteral("Name")))
            return;
        TDSOperator *op = d.OperatorByNameOrCreate(attr(e, "Name"));
        op->Name = attr(e, "Name");
        op->DisplayName = attr(e, "DisplayName");
        op->SQLExpr = attr(e, "SQLName");
        op->ValFormat = attr(e, "ValFormat");
        op->AppliedTypes = appliedTypesFrom(attr(e, "AppliedTypes"), true);
        const int kind = StrToValueKind(attr(e, "ValueKind"));
        if (kind >= 0)
            op->ValueKind = TValueKind(kind);
    });

    if (TDSFieldGroup *templates = d.FieldGroups().Template()) {
        children("TEMPLATES", "FIELD", [&](const QDomElement &e) {
            if (!e.hasAttribute(QStringLiteral("FieldName")))
                return;
            const QString name = attr(e, "FieldName");
            TDSField *f = d.FieldByName(0, name, TemplatesGroupName());
            if (!f)
                f = d.Fields().GetField(d.AddField(TKFieldKind::kfkTemplate, QString(), nullptr, name));
            readField(d, *f, e);
            f->SetGroup(templates);
        });
    }

    children("TABLES", "TABLE", [&](const QDomElement &e) {
        auto *t = new TDSTable(&d);
        t->SetTableName(attr(e, "TableName"));
        if (e.hasAttribute(QStringLiteral("Alias")))
            t->SetTableAlias(attr(e, "Alias"));
        t->DisplayName = attr(e, "DisplayName");
        t->Quoted = boolAttr(e, "Quotes");
        d.Tables().Add(t);
    });

    children("LINKS", "LINK", [&](const QDomElement &e) {
        auto link = std::make_unique<TDSLink>(&d);
        try {
            // Links name their tables by alias, as they were written.
            link->Table1 = d.TableByName(1, attr(e, "Table1"));
            link->Table2 = d.TableByName(1, attr(e, "Table2"));
            if (!link->Table1 || !link->Table2)
                throw EKDBStructError::CreateFmt(dberr::NoSuchTable,
                                                 {link->Table1 ? attr(e, "Table2") : attr(e, "Table1")});
            link->Fields1 = commaList(attr(e, "Fields1"));
            link->Fields2 = commaList(attr(e, "Fields2"));
            link->Operators = commaList(attr(e, "Operators"));
            link->QuoteFields = boolAttr(e, "QuoteFields");
            const int type = optionalInt(e, "LinkType");
            link->LinkType = type >= 0 && type <= 3 ? TDSLinkType(type) : TDSLinkType::ltInner;
            link->ApplyDefOperator();
            d.AddLinkByRef(link.release());
        } catch (const std::exception &) {
            sys::showMessage(sys::PromptKind::Error, QStringLiteral("Dictionary"),
                             attr(e, "Table1") + u' ' + attr(e, "Table2"));
        }
    });

    children("FIELDGROUPS", "FIELDGROUP", [&](const QDomElement &e) {
        auto *g = new TDSFieldGroup(&d);
        d.FieldGroups().Add(g);
        try {
            g->GroupName = attr(e, "GroupName");
            g->DescriptionFx = attr(e, "DescriptionFx");
            g->LookupForm = attr(e, "LookupForm");
            g->LookupFilter = attr(e, "LookupFilter");
            g->UseInFilter = boolAttr(e, "UseInFilter");
            const QDomElement fields = e.firstChildElement(QStringLiteral("FIELDS"));
            for (QDomElement fe = fields.firstChildElement(QStringLiteral("FIELD")); !fe.isNull();
                 fe = fe.nextSiblingElement(QStringLiteral("FIELD"))) {
                const QString name = attr(fe, "FieldName");
                TDSField *f = d.FieldByName(0, name, g->GroupName);
                if (!f)
                    f = d.Fields().GetField(d.AddField(TKFieldKind::kfkData, QString(), nullptr, name));
                readField(d, *f, fe);
                f->SetGroup(g);
            }
        } catch (const std::exception &ex) {
            sys::showMessage(sys::PromptKind::Error, QStringLiteral("Dictionary"),
                             g->GroupName + QStringLiteral(": ") + failureText(ex));
        }
    });
    d.SetModified(false);
    return {};
}
