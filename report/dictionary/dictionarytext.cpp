/*
 * Converts a dictionary structure to an INI-like list of text lines and builds one back from such
 * text. WriteToText writes a [Main] section and then operators, tables with their links, fields,
 * field groups, the root group, conditions and, optionally, database spec info. Reading uses a
 * SectionReader that indexes every bracketed line and returns Section key/value views.
 * Version-dependent rules are chosen by comparing a fixed-point version number. ReadFromText
 * clears and rebuilds the model under an update lock; if any exception occurs, it rereads the text
 * it wrote beforehand and then rethrows.
 */
#include "report/dictionary/dictionarytext.h"

#include "platform/data/stringutils.h"
#include "report/dictionary/dictionaryformat.h"
#include "report/dictionary/structure.h"
#include "report/dictionary/valueeditors.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <optional>

using data::CommaText;

// Parses "whole.fraction" into a fixed-point number with six fraction digits and returns -1 for
// malformed text. For example, "3.5" pads the fraction "5" to "500000" and gives 3500000, and "3."
// gives 3000000. These inputs give -1: ".5", "1.2.3" (the second dot is not a digit), a fraction
// longer than six digits, and a whole part longer than nine digits.
qint64 DictionaryVersionValue(const QString &text)
{
    const QString t = text.trimmed();
    const int dot = t.indexOf(u'.');
    const QString whole = dot < 0 ? t : t.left(dot);
    QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() || fraction.size() > 6)
        return -1;
    for (QChar ch : whole + fraction)
        if (!data::IsDigit(ch))
            return -1;
    // Nine digits keep whole * 1000000 far inside the qint64 range.
    if (whole.size() > 9)
        return -1;
    fraction = fraction.leftJustified(6, u'0');
    return whole.toLongLong() * 1000000 + fraction.toLongLong();
}

namespace {

// The second argument is in hundredths so the constants match parsed text: v(3, 50) is 3500000,
// the same as "3.5", and v(2, 1) is 2010000, the same as "2.01".
constexpr qint64 v(int major, int hundredths)
{
    return qint64(major) * 1000000 + qint64(hundredths) * 10000;
}

// Versions whose reading differs.
constexpr qint64 v1_2 = v(1, 20), v1_21 = v(1, 21), v1_4 = v(1, 40), v1_6 = v(1, 60), v2 = v(2, 0),
                 v2_01 = v(2, 1), v2_61 = v(2, 61), v2_62 = v(2, 62), v2_9 = v(2, 90), v2_92 = v(2, 92),
                 v3 = v(3, 0), v3_2 = v(3, 20), v3_5 = v(3, 50);

// Every value other than the three outer kinds is written as "Inner"; the reader maps any
// unrecognised LinkType text back to ltInner.
const char *linkTypeName(TDSLinkType t)
{
    switch (t) {
    case TDSLinkType::ltOuterLeft: return "Left";
    case TDSLinkType::ltOuterRight: return "Right";
    case TDSLinkType::ltOuterFull: return "Full";
    default: return "Inner";
    }
}

// Key/value sections. Loose sections look keys up ignoring case and keep the value as
// written; strict ones (tables, fields) compare keys as written and trim values.
class Section {
public:
    Section(QStringList lines, bool strict) : m_lines(std::move(lines)), m_strict(strict) {}
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QStringList &lines() const { return m_lines; }
    bool has(const QString &key) const { return find(key).has_value(); }
    QString value(const QString &key) const { return find(key).value_or(QString()); }
    /// 0 for an empty value; EKConvertError for a malformed one.
    int number(const QString &key) const { return data::StrToIntOrZero(value(key)); }
    // The first line whose key matches wins, so a repeated key keeps its earlier value. Lines
    // without '=' are skipped. In strict mode the key is not trimmed, so "ID =x" does not match
    // "ID".
    std::optional<QString> find(const QString &key) const
    {
        for (const QString &line : m_lines) {
            const int eq = line.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString k = m_strict ? line.left(eq) : line.left(eq).trimmed();
            if (m_strict ? k == key : k.compare(key, Qt::CaseInsensitive) == 0)
                return m_strict ? line.mid(eq + 1).trimmed() : line.mid(eq + 1);
        }
        return std::nullopt;
    }

private:
    QStringList m_lines;
    bool m_strict;
};

// Reads sections in turn: each lookup starts after the section read before and wraps to
// the beginning once. The section lines are indexed once, so reading stays linear in
// the size of the text whatever counts it claims.
class SectionReader {
public:
    // Keys are the bracketed name in lower case, which makes lookups case-insensitive. Line
    // numbers are appended in ascending order, and find depends on that order.
    explicit SectionReader(const QStringList &lines) : m_lines(lines)
    {
        for (int i = 0; i < lines.size(); ++i) {
            const QString t = lines.at(i).trimmed();
            if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']'))
                m_index[t.mid(1, t.size() - 2).toLower()].append(i);
        }
    }
    /// The line of section name at or after the current place, else the first; -1.
    int find(const QString &name) const
    {
        const auto it = m_index.constFind(name.toLower());
        if (it == m_index.constEnd())
            return -1;
        for (int at : *it)
            if (at >= m_pos)
                return at;
        return it->first();
    }
    // Collects the non-blank lines after the header up to the next line whose trimmed text starts
    // with '['. Any such line ends the section, even one the index did not count as a header.
    // m_pos moves to that stopping line, so the next lookup searches from there. A missing section
    // returns an empty Section and leaves m_pos unchanged.
    Section read(const QString &name, bool strict = false)
    {
        const int at = find(name);
        if (at < 0)
            return Section({}, strict);
        QStringList out;
        int i = at + 1;
        for (; i < m_lines.size(); ++i) {
            const QString t = m_lines.at(i).trimmed();
            if (t.startsWith(u'['))
                break;
            if (!t.isEmpty())
                out << m_lines.at(i);
        }
        m_pos = i;
        return Section(out, strict);
    }
    /// The lines of section name without moving on (empty when missing).
    Section peek(const QString &name, bool strict)
    {
        // Restoring m_pos lets a caller look at a section's keys before deciding to read it,
        // without skipping sections that follow.
        const int pos = m_pos;
        Section s = read(name, strict);
        m_pos = pos;
        return s;
    }
    /// The raw lines after the section line of name: exactly count lines when count is
    /// given (SQL kept whole), else up to the next section line without blank lines.
    QStringList raw(const QString &name, int count)
    {
        // With a count, lines are taken verbatim, including blank lines and lines starting with
        // '[', and m_pos does not move. The loop stops early at the end of the text. With a
        // negative count the call delegates to read, which does move m_pos.
        const int at = find(name);
        if (at < 0)
            return {};
        if (count < 0)
            return read(name).lines();
        QStringList out;
        for (int i = at + 1; i < m_lines.size() && out.size() < count; ++i)
            out << m_lines.at(i);
        return out;
    }
    /// A count read from the text, bounded by what the text can hold.
    int bounded(int count) const { return std::clamp(count, 0, int(m_lines.size())); }

private:
    // Only a reference is kept, so the list must outlive the reader; readText's parameter does.
    const QStringList &m_lines;
    QHash<QString, QList<int>> m_index;
    int m_pos = 0;
};

// Appends the keys of the field's current editor to out, and its SQL as a separate [Field:n.SQL]
// section to sqlSection. If the editor is not of the class its edit type implies, nothing is
// written for it. EditMask and FmtVal are written only when the mask is not blank.
void writeEditorKeys(const TDSField &f, int n, QStringList &out, QStringList &sqlSection)
{
    const TDSValueEditor *e = f.ValueEditor();
    switch (f.EditType()) {
    case TDSEditType::etEdit:
        if (const auto *t = dynamic_cast<const TDSTextEditor *>(e)) {
            out << QStringLiteral("DefValue=") + t->DefaultValue << QStringLiteral("EditKind=%1").arg(t->Kind)
                << QStringLiteral("ValType=%1").arg(t->ValueType);
            if (!t->EditMask.trimmed().isEmpty())
                out << QStringLiteral("EditMask=") + t->EditMask
                    << QStringLiteral("FmtVal=") + DictionaryFlagText(t->UseFormattedValue);
            out << QStringLiteral("Options=%1").arg(t->Options);
        }
        break;
    case TDSEditType::etList:
        if (const auto *l = dynamic_cast<const TDSListEditor *>(e))
            out << QStringLiteral("Items=") + CommaText(l->Items) << QStringLiteral("Values=") + CommaText(l->Values);
        break;
    case TDSEditType::etCustom:
        if (const auto *c = dynamic_cast<const TDSCustomEditor *>(e))
            out << QStringLiteral("CustomData=") + CommaText(c->CustomData);
        break;
    case TDSEditType::etSQL:
        if (const auto *s = dynamic_cast<const TDSSQLEditor *>(e)) {
            // Lines a section reader would stop at or drop are kept by their count.
            bool special = false;
            // A blank line would be dropped by SectionReader::read, and a line starting with '['
            // would end it. When either occurs, SQLLines lets the reader take exactly that many
            // lines instead. For example, {"select *", "", "from t"} writes SQLLines=3.
            for (const QString &line : s->SQL)
                special = special || line.trimmed().isEmpty() || line.trimmed().startsWith(u'[');
            if (special)
                out << QStringLiteral("SQLLines=%1").arg(s->SQL.size());
            sqlSection << QString() << QStringLiteral("[Field:%1.SQL]").arg(n);
            sqlSection += s->SQL;
        }
        break;
    case TDSEditType::etAuto: break;
    }
}

void writeField(const TKCustomDBStructure &d, const TDSField &f, bool dataPass, QStringList &out)
{
    // n is the field's one-based position in d.Fields(), so section numbers follow list order, not
    // the order sections are written.
    const int n = d.Fields().IndexOf(&f) + 1;
    // The single-space line separates sections; the reader skips it because it is blank after
    // trimming.
    out << QStringLiteral(" ") << QStringLiteral("[Field:%1]").arg(n);
    out << QStringLiteral("ID=%1").arg(f.ID) << QStringLiteral("Kind=") + FieldKindToStr(f.FieldKind)
        << QStringLiteral("FieldExpr=") + f.FieldExpr << QStringLiteral("DisplayName=") + f.DisplayName;
    // Only data fields get a TableAlias line, and only when dataPass is set.
    if (dataPass && f.FieldKind == TKFieldKind::kfkData)
        out << QStringLiteral("TableAlias=") + (f.Tables.Count() ? f.Tables.GetTable(0)->TableAlias() : QString());
    QStringList ops;
    for (int i = 0; i < f.OperatorCount(); ++i)
        ops << f.Operators(i)->Name;
    out << QStringLiteral("EditType=%1").arg(int(f.EditType())) << QStringLiteral("FieldType=%1").arg(int(f.FieldType))
        << QStringLiteral("FieldTypeEx=%1").arg(int(f.DictionaryProp.FieldTypeEx))
        << QStringLiteral("KeyField=") + DictionaryFlagText(f.DictionaryProp.KeyField)
        << QStringLiteral("SecondaryKey=") + DictionaryFlagText(f.DictionaryProp.SecondaryKey)
        << QStringLiteral("LookupField=") + DictionaryFlagText(f.DictionaryProp.LookupField)
        << QStringLiteral("LookupTable=") + f.DictionaryProp.LookupTable
        << QStringLiteral("Origin=") + f.DictionaryProp.Origin
        << QStringLiteral("Template=") + (f.Template() ? f.Template()->FieldName() : QString())
        << QStringLiteral("FieldSize=%1").arg(f.FieldSize) << QStringLiteral("Quoted=") + DictionaryFlagText(f.Quoted)
        << QStringLiteral("UIC=") + DictionaryFlagText(f.UseInConditions())
        << QStringLiteral("UIR=") + DictionaryFlagText(f.UseInResult)
        << QStringLiteral("Operators=") + ops.join(u',');
    // SQL lines are gathered separately and appended last, so the SQL section follows all of the
    // field's keys.
    QStringList sql;
    writeEditorKeys(f, n, out, sql);
    out += sql;
}

// Writes field IDs as comma text; readers from version 2.92 resolve group members by these IDs.
QString idList(const TDSFieldList &list)
{
    QStringList ids;
    for (const TDSField *f : list)
        ids << QString::number(f->ID);
    return CommaText(ids);
}

} // namespace

void WriteToText(const TKCustomDBStructure &constDict, QStringList &out)
{
    auto &d = const_cast<TKCustomDBStructure &>(constDict);
    // Existing content of out is discarded.
    out.clear();
    // The version is always written as 3.5 whatever d.Version holds, so a text produced here is
    // read with the newest rules.
    out << QStringLiteral("[Main]") << QStringLiteral("Version=3.5")
        << QStringLiteral("OperatCount=%1").arg(d.GetOperatorCount())
        << QStringLiteral("TableCount=%1").arg(d.GetTableCount())
        << QStringLiteral("FieldCount=%1").arg(d.Fields().Count())
        << QStringLiteral("CondCount=%1").arg(d.Conditions().Count())
        << QStringLiteral("FieldGroups=%1").arg(d.FieldGroups().Count())
        << QStringLiteral("DefaultMainTable=") + (d.DefaultMainTable() ? d.DefaultMainTable()->TableName() : QString())
        << QStringLiteral("RootFieldsFirst=") + DictionaryFlagText(d.RootFieldsFirst != 0);

    for (int i = 0; i < d.GetOperatorCount(); ++i) {
        const TDSOperator *op = d.GetOperator(i);
        out << QStringLiteral(" ") << QStringLiteral("[Operator:%1]").arg(i + 1) << QStringLiteral("Name=") + op->Name
            << QStringLiteral("DisplayName=") + op->DisplayName << QStringLiteral("SQLName=") + op->SQLExpr
            << QStringLiteral("ValFormat=") + op->ValFormat
            << QStringLiteral("ExprType=") + (op->ExprType == data::FieldType::ftUnknown ? QStringLiteral("SameAsField")
                                                                                         : data::fieldTypeName(op->ExprType))
            << QStringLiteral("AppliedTypes=") + AppliedTypesText(op->AppliedTypes)
            << QStringLiteral("ValueKind=") + ValueKindToStr(op->ValueKind);
    }

    for (int i = 0; i < d.GetTableCount(); ++i) {
        TDSTable *t = d.Tables().GetTable(i);
        QList<TDSLink *> own;
        QStringList partners;
        // A link is written only under the table whose alias equals its Table1 alias, so each link
        // appears once. For example, orders linked to customers writes "Links=customers" on the
        // orders table and a [Link:orders-customers] section, which is the name the reader builds.
        for (TDSLink *l : t->LinkList())
            if (l->Table1 && l->Table1->TableAlias() == t->TableAlias() && l->Table2) {
                own << l;
                partners << l->Table2->TableAlias();
            }
        out << QStringLiteral(" ") << QStringLiteral("[Table:%1]").arg(i + 1) << QStringLiteral("DBName=") + t->DBName
            << QStringLiteral("Name=") + t->TableName() << QStringLiteral("DisplayName=") + t->DisplayName
            << QStringLiteral("Alias=") + t->TableAlias() << QStringLiteral("Quoted=") + DictionaryFlagText(t->Quoted)
            << QStringLiteral("Hints=") + t->Hints << QStringLiteral("DsgnPos=") + t->DsgnPosText()
            << QStringLiteral("Links=") + partners.join(u',');
        for (const TDSLink *l : own)
            out << QStringLiteral(" ") << QStringLiteral("[Link:") + l->Table1->TableAlias() + u'-' + l->Table2->TableAlias() + u']'
                << QStringLiteral("FldName1=") + CommaText(l->Fields1) << QStringLiteral("FldName2=") + CommaText(l->Fields2)
                << QStringLiteral("Operators=") + CommaText(l->Operators)
                << QStringLiteral("QuoteFields=") + DictionaryFlagText(l->QuoteFields)
                << QStringLiteral("LinkType=") + QLatin1String(linkTypeName(l->LinkType));
    }

    // Template fields are written before all others. Their section numbers still come from list
    // position, and the reader does its own template pass.
    for (const TDSField *f : d.Fields())
        if (f->FieldKind == TKFieldKind::kfkTemplate)
            writeField(d, *f, false, out);
    for (const TDSField *f : d.Fields())
        if (f->FieldKind != TKFieldKind::kfkTemplate)
            writeField(d, *f, true, out);

    for (int i = 0; i < d.FieldGroups().Count(); ++i) {
        const TDSFieldGroup *g = d.FieldGroups().Items(i);
        out << QStringLiteral(" ") << QStringLiteral("[FieldGroup%1]").arg(i + 1)
            << QStringLiteral("GroupName=") + g->GroupName << QStringLiteral("Fields=") + idList(*g)
            << QStringLiteral("DescriptionFx=") + g->DescriptionFx
            << QStringLiteral("UseInFilter=") + DictionaryFlagText(g->UseInFilter)
            << QStringLiteral("LookupForm=") + g->LookupForm << QStringLiteral("LookupFilter=") + g->LookupFilter;
    }
    // The root group is always written, even when empty.
    out << QStringLiteral(" ") << QStringLiteral("[RootGroup]") << QStringLiteral("Fields=") + idList(d.RootGroup());

    for (int i = 0; i < d.Conditions().Count(); ++i) {
        const TDSCondition *c = d.Conditions().Items(i);
        QStringList values;
        // Each value is written as "type:kind". The reader splits the pair at ':' and applies it
        // only to values the condition already has.
        for (const TDSValue *value : c->Values())
            values << QStringLiteral("%1:%2").arg(data::fieldTypeName(value->FieldType()), ValueKindToStr(value->ValueKind));
        out << QStringLiteral(" ") << QStringLiteral("[Cond:%1]").arg(i + 1) << QStringLiteral("ID=%1").arg(c->ID)
            << QStringLiteral("DF=") + c->DF() << QStringLiteral("SQLExpr=") + c->SQLExpr()
            << QStringLiteral("Values=") + CommaText(values);
    }

    // Spec info is written only when database info exists, the StoreDBInfo option is set and the
    // spec list is not empty.
    if (d.DatabaseInfo() && d.DMOptions().StoreDBInfo) {
        QStringList spec;
        d.DatabaseInfo()->GetSpecInfo(spec);
        if (!spec.isEmpty())
            out << QString() << QStringLiteral("[DBSpecInfo]") << spec;
    }
}

namespace {

// From version 2 the items are field type names; before that they are ordinals. Any result outside
// 0 to fieldTypeCount - 1 is dropped, and empty items are skipped.
TAppliedTypes readAppliedTypes(const QString &text, qint64 version)
{
    TAppliedTypes types;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        const int ordinal = version >= v2 ? StrToFieldType(t) : data::StrToIntOrZero(t);
        if (ordinal >= 0 && ordinal < data::fieldTypeCount)
            types.include(data::FieldType(ordinal));
    }
    return types;
}

QString operatorName(const QString &name)
{
    // Only "EqualTo" is renamed; every other name passes through unchanged.
    return name == QLatin1String("EqualTo") ? QStringLiteral("Equal") : name;
}

TDSOperator *appendOperator(QList<TDSOperator *> &ops, TKCustomDBStructure &d, const QString &name)
{
    // Always appended, never merged with one of the same name.
    const int before = d.GetOperatorCount();
    // The new operator is read back at the previous count, the slot an appended operator occupies.
    d.AddOperator(false, operatorName(name), TAppliedTypes(), QString(), QString(), QString());
    TDSOperator *op = d.GetOperator(before);
    ops << op;
    return op;
}

bool uirValue(const QString &v)
{
    // Only an empty value, "false" and "0" count as false. The comparison is case-sensitive, so
    // "False" counts as true.
    return !v.isEmpty() && v != QLatin1String("false") && v != QLatin1String("0");
}

// Before 2.92 items are resolved with FindField(3, item); from 2.92 they are numeric field IDs,
// where malformed text becomes 0. Blank items, unknown fields and fields already in the group are
// skipped. For the root, fields that already have a Group() are skipped too. Fields are added only
// when group really is a TDSFieldGroup.
void addFieldsById(TKCustomDBStructure &d, TDSFieldList &group, const QString &list, qint64 version, bool root)
{
    QStringList items;
    data::SplitCommaList(list, items);
    for (const QString &item : items) {
        if (item.trimmed().isEmpty())
            continue;
        TDSField *f = version < v2_92 ? d.FindField(3, item) : d.FieldByID(data::StrToIntOrZero(item));
        if (!f || group.IndexOf(f) >= 0)
            continue;
        if (root && f->Group())
            continue;
        if (auto *g = dynamic_cast<TDSFieldGroup *>(&group))
            g->Add(f);
    }
}

void readEditorKey(TDSField &f, const QString &key, const QString &value)
{
    // Keys are routed by the editor object's actual class. Keys that belong to another editor
    // class, and unknown keys, are ignored.
    if (auto *t = dynamic_cast<TDSTextEditor *>(f.ValueEditor())) {
        if (key == QLatin1String("DefValue"))
            t->DefaultValue = value;
        else if (key == QLatin1String("EditKind"))
            t->Kind = data::StrToIntOrZero(value);
        else if (key == QLatin1String("EditMask"))
            t->EditMask = value;
        else if (key == QLatin1String("FmtVal"))
            t->UseFormattedValue = data::TextIsTrueNonEmpty(value);
        else if (key == QLatin1String("ValType"))
            t->ValueType = qint16(data::StrToIntOrZero(value));
        else if (key == QLatin1String("Options"))
            t->Options = data::StrToIntOrZero(value);
    } else if (auto *c = dynamic_cast<TDSCustomEditor *>(f.ValueEditor())) {
        if (key == QLatin1String("CustomData"))
            data::SplitCommaList(value, c->CustomData);
    } else if (auto *l = dynamic_cast<TDSListEditor *>(f.ValueEditor())) {
        if (key == QLatin1String("Items"))
            data::SplitCommaList(value, l->Items);
        else if (key == QLatin1String("Values"))
            data::SplitCommaList(value, l->Values);
    }
}

int requiredNumber(const QString &value)
{
    bool ok = false;
    // Unlike StrToIntOrZero, an empty or malformed value throws. That aborts the whole read and
    // makes ReadFromText restore the model.
    const int n = value.trimmed().toInt(&ok);
    if (!ok)
        throw data::EKConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return n;
}

void addOperatorNames(TDSField &f, const QString &value)
{
    // Names are trimmed, and blank names between commas are skipped.
    for (const QString &name : value.split(u',', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            f.AddOperatorByName(name.trimmed());
}

// A field section of version 2 or later.
void readNewField(TKCustomDBStructure &d, SectionReader &r, const Section &s, int n, qint64 version)
{
    // The field joins d before any key is read, so it is already in the list if a later
    // requiredNumber throws.
    auto *f = new TDSField(&d);
    d.Fields().Add(f);
    // -1 means the SQL section runs up to the next section line.
    int sqlLines = -1;
    for (const QString &line : s.lines()) {
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // The key is compared as written and the value is trimmed, matching a strict Section. Keys
        // are applied line by line in text order.
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1).trimmed();
        // isData reflects the Kind as set by the lines already applied. TableAlias and Quoted are
        // therefore taken as data-field keys only when they follow Kind, as the writer places
        // them.
        const bool isData = f->FieldKind == TKFieldKind::kfkData;
        if (key == QLatin1String("ID"))
            f->ID = data::StrToIntOrZero(value);
        else if (key == QLatin1String("Kind")) {
            // An empty Kind gives ordinal 0; a negative result from StrToFieldKind becomes
            // kfkData.
            const int kind = value.isEmpty() ? 0 : StrToFieldKind(value);
            f->FieldKind = kind >= 0 ? TKFieldKind(kind) : TKFieldKind::kfkData;
        } else if (key == QLatin1String("FieldExpr"))
            f->FieldExpr = value;
        else if (key == QLatin1String("DisplayName"))
            f->DisplayName = value;
        else if (key == QLatin1String("TableAlias") && isData) {
            if (TDSTable *t = d.TableByName(1, value))
                f->Tables.Add(t);
        } else if (key == QLatin1String("Quoted") && isData)
            f->Quoted = data::TextIsTrueNonEmpty(value);
        else if (key == QLatin1String("EditType")) {
            // Below 3.0 the stored edit type is one higher, so 1 becomes ordinal 0. Results
            // outside the TDSEditType range fall back to etAuto. Editor keys further down then go
            // to the editor this line creates.
            const int t = requiredNumber(value) - (version < v3 ? 1 : 0);
            f->SetEditType(t >= 0 && t <= int(TDSEditType::etSQL) ? TDSEditType(t) : TDSEditType::etAuto);
        } else if (key == QLatin1String("FieldType"))
            f->FieldType = data::fieldTypeFromOrdinal(requiredNumber(value));
        else if (key == QLatin1String("FieldTypeEx"))
            f->DictionaryProp.FieldTypeEx = FieldTypeExFromOrdinal(requiredNumber(value));
        else if (key == QLatin1String("KeyField"))
            f->DictionaryProp.KeyField = data::TextIsTrueNonEmpty(value);
        else if (key == QLatin1String("SecondaryKey"))
            f->DictionaryProp.SecondaryKey = data::TextIsTrueNonEmpty(value);
        else if (key == QLatin1String("LookupField"))
            f->DictionaryProp.LookupField = data::TextIsTrueNonEmpty(value);
        else if (key == QLatin1String("LookupTable"))
            f->DictionaryProp.LookupTable = value;
        else if (key == QLatin1String("Origin"))
            f->DictionaryProp.Origin = value;
        else if (key == QLatin1String("Template")) {
            // The template is found with FindField(0, value); a field is never made its own
            // template.
            if (TDSField *t = value.isEmpty() ? nullptr : d.FindField(0, value); t && t != f)
                f->SetTemplate(t);
        } else if (key == QLatin1String("FieldSize"))
            f->FieldSize = requiredNumber(value);
        else if (key.compare(QLatin1String("UIR"), Qt::CaseInsensitive) == 0
                 || key.compare(QLatin1String("CondField"), Qt::CaseInsensitive) == 0) {
            const bool use = uirValue(value);
            // Below 3.2 the stored flag has the opposite meaning. For example, "UIR=1" in a 3.1
            // text gives UseInResult false.
            f->UseInResult = version < v3_2 ? !use : use;
        } else if (key == QLatin1String("UIC"))
            f->SetUseInConditions(value != QLatin1String("false") && value != QLatin1String("0"));
        else if (key.compare(QLatin1String("Operats"), Qt::CaseInsensitive) == 0
                 || key.compare(QLatin1String("Operators"), Qt::CaseInsensitive) == 0)
            addOperatorNames(*f, value);
        else if (key == QLatin1String("SQLLines"))
            sqlLines = data::StrToIntOrZero(value);
        else
            readEditorKey(*f, key, value);
    }
    // A field with no operators cannot be used in conditions, whatever UIC said.
    if (f->OperatorCount() == 0)
        f->SetUseInConditions(false);
    // Virtual fields get their tables and references from their expression once all keys are
    // applied.
    if (f->FieldKind == TKFieldKind::kfkVirtual)
        d.CollectTableReferences(f->FieldExpr, f->Tables, &f->References);
    // SQL is read after the key loop, with the SQLLines count when one was given.
    if (auto *sql = dynamic_cast<TDSSQLEditor *>(f->ValueEditor()))
        sql->SQL = r.raw(QStringLiteral("Field:%1.SQL").arg(n), sqlLines);
}

// A field section of a version below 2: made through AddField, so a schema reader is needed.
void readOldField(TKCustomDBStructure &d, SectionReader &r, const QString &line, qint64 version)
{
    // Up to 1.21 the list line is "name=display"; later versions list only the name and keep
    // display text in the field section.
    const QString name = version <= v1_21 ? data::TextBefore(QStringLiteral("="), line).trimmed() : line.trimmed();
    const Section s = r.read(QStringLiteral("Field:") + name, true);
    QString fieldName = name, display = version <= v1_21 ? data::TextAfter(QStringLiteral("="), line) : name;
    if (version > v1_21) {
        fieldName = s.value(QStringLiteral("FieldName"));
        display = s.value(QStringLiteral("DisplayName"));
    }
    // Before 1.4 the table is found by its TableName value with mode 0; later versions use its
    // TableAlias value with mode 1, matching how links are resolved.
    TDSTable *table = version < v1_4 ? d.TableByName(0, s.value(QStringLiteral("TableName")))
                                     : d.TableByName(1, s.value(QStringLiteral("TableAlias")));
    d.CheckDatabaseInfo();
    auto *f = new TDSField(&d);
    // Old texts carry no IDs, so each field takes one more than the largest ID so far, which keeps
    // IDs unique.
    f->ID = d.GetMaxFieldID() + 1;
    f->FieldExpr = fieldName;
    f->DisplayName = display;
    if (table)
        f->Tables.Add(table);
    d.Fields().Add(f);
    f->Quoted = data::TextIsTrueNonEmpty(s.value(QStringLiteral("Quoted")));
    // In this format the edit type is used as stored, with no offset; values out of range give
    // etAuto.
    const int edit = data::StrToIntOrZero(s.value(QStringLiteral("EditType")));
    f->SetEditType(edit >= 0 && edit <= int(TDSEditType::etSQL) ? TDSEditType(edit) : TDSEditType::etAuto);
    f->FieldType = data::fieldTypeFromOrdinal(data::StrToIntOrZero(s.value(QStringLiteral("FieldType"))));
    f->FieldSize = data::StrToIntOrZero(s.value(QStringLiteral("FieldSize")));
    if (auto *sql = dynamic_cast<TDSSQLEditor *>(f->ValueEditor())) {
        // SQL is read from texts of version 1.6 and later only, from a section named after the
        // field.
        if (version >= v1_6)
            sql->SQL = r.raw(QStringLiteral("Field:") + name + QStringLiteral(".SQL"), -1);
    } else if (auto *l = dynamic_cast<TDSListEditor *>(f->ValueEditor())) {
        data::SplitCommaList(s.value(QStringLiteral("Items")), l->Items);
        data::SplitCommaList(s.value(QStringLiteral("Values")), l->Values);
    } else if (auto *t = dynamic_cast<TDSTextEditor *>(f->ValueEditor()); t && version >= v1_6) {
        t->DefaultValue = s.value(QStringLiteral("DefaultValue"));
        t->EditMask = s.value(QStringLiteral("EditMask"));
    }
    addOperatorNames(*f, s.value(QStringLiteral("Operats")));
    if (f->OperatorCount() == 0)
        f->SetUseInConditions(false);
}

void readText(TKCustomDBStructure &d, const QStringList &lines)
{
    // Everything the text defines is cleared first, so no items from the previous model survive a
    // successful read.
    d.FieldGroups().Clear();
    while (d.Fields().Count() > 0)
        d.DeleteField(0);
    d.ClearTables();
    while (d.GetOperatorCount() > 0)
        d.DeleteOperator(0);
    d.Conditions().Clear();
    d.RootGroup();

    SectionReader r(lines);
    const Section main = r.read(QStringLiteral("Main"));
    // A text without a Version key is treated as version 1.1.
    qint64 version = v(1, 10);
    if (main.has(QStringLiteral("Version"))) {
        version = DictionaryVersionValue(main.value(QStringLiteral("Version")));
        if (version < 0)
            throw data::EKConvertError(QStringLiteral("'%1' is not a valid version").arg(main.value(QStringLiteral("Version"))));
        d.Version = main.value(QStringLiteral("Version")).trimmed();
    } else {
        d.Version = QStringLiteral("1.1");
    }
    // RootFieldsFirst exists only from 2.62; older texts get 0.
    d.RootFieldsFirst = version < v2_62 ? 0 : quint8(main.number(QStringLiteral("RootFieldsFirst")));
    const QString mainTable = main.value(QStringLiteral("DefaultMainTable"));
    // Each count is clamped so a claimed count cannot drive loops past the size of the text.
    const int tableCount = r.bounded(main.number(QStringLiteral("TableCount")));
    const int fieldCount = r.bounded(main.number(QStringLiteral("FieldCount")));
    const int groupCount = r.bounded(main.number(QStringLiteral("FieldGroups")));
    const int operatorCount = r.bounded(main.number(QStringLiteral("OperatCount")));
    const int condCount = r.bounded(main.number(QStringLiteral("CondCount")));

    // Operators
    QList<TDSOperator *> ops;
    // Before 2.01, operators are listed as lines in [Operations]. Below 1.2 the part after '='
    // holds display text and SQL split at a comma. From 1.2 it holds only the display text, and
    // details come from [Operation:key].
    if (version < v2_01) {
        const Section list = r.read(QStringLiteral("Operations"));
        for (const QString &line : list.lines()) {
            if (line.trimmed().isEmpty())
                continue;
            const QString key = data::TextBefore(QStringLiteral("="), line);
            // A line without '=' gives indexOf -1, so rest is the whole line.
            const QString rest = line.mid(line.indexOf(u'=') + 1);
            if (version < v1_2) {
                TDSOperator *op = appendOperator(ops, d, key);
                op->DisplayName = data::TextBefore(QStringLiteral(","), rest);
                op->SQLExpr = data::TextAfter(QStringLiteral(","), rest);
            } else {
                const Section s = r.read(QStringLiteral("Operation:") + key);
                TDSOperator *op = appendOperator(ops, d, key);
                op->DisplayName = rest;
                op->SQLExpr = s.value(QStringLiteral("SQLName"));
                op->ValFormat = s.value(QStringLiteral("ValFormat"));
                op->AppliedTypes = readAppliedTypes(s.value(QStringLiteral("AppliedTypes")), version);
            }
        }
    } else {
        // The loop count is already clamped by bounded.
        for (int i = 1; i <= operatorCount; ++i) {
            const Section s = r.read(QStringLiteral("Operator:%1").arg(i));
            TDSOperator *op = appendOperator(ops, d, s.value(QStringLiteral("Name")));
            op->SQLExpr = s.value(QStringLiteral("SQLName"));
            op->ValFormat = s.value(QStringLiteral("ValFormat"));
            op->AppliedTypes = readAppliedTypes(s.value(QStringLiteral("AppliedTypes")), version);
            op->DisplayName = s.value(QStringLiteral("DisplayName"));
            const QString expr = s.value(QStringLiteral("ExprType"));
            op->ExprType = expr.isEmpty() || expr.compare(QLatin1String("SameAsField"), Qt::CaseInsensitive) == 0
                               ? data::FieldType::ftUnknown
                               : data::fieldTypeFromName(expr);
            // Value kinds come from three encodings. Below 2.9, a nonzero ValueIsList means a
            // list. From 2.9 up to 3.5, ValueType "vtSubQuery" means a subquery. From 3.5,
            // ValueKind holds a kind name. Anything unrecognised is scalar.
            if (version < v2_9)
                op->ValueKind = s.number(QStringLiteral("ValueIsList")) ? TValueKind::vkList : TValueKind::vkScalar;
            else if (version >= v3_5) {
                const int k = StrToValueKind(s.value(QStringLiteral("ValueKind")));
                op->ValueKind = k >= 0 ? TValueKind(k) : TValueKind::vkScalar;
            } else
                op->ValueKind = s.value(QStringLiteral("ValueType")).trimmed() == QLatin1String("vtSubQuery")
                                    ? TValueKind::vkSubQuery
                                    : TValueKind::vkScalar;
        }
    }

    // Tables
    QStringList oldTableNames;
    // Before 1.4, table names come from [Tables], and each section is named Table:<name> rather
    // than by number.
    if (version < v1_4) {
        const Section list = r.read(QStringLiteral("Tables"));
        for (const QString &line : list.lines())
            if (!line.trimmed().isEmpty())
                oldTableNames << data::TextBefore(QStringLiteral("="), line);
    }
    const int tables = version < v1_4 ? int(oldTableNames.size()) : tableCount;
    for (int i = 0; i < tables; ++i) {
        const Section s = r.read(version < v1_4 ? QStringLiteral("Table:") + oldTableNames.at(i)
                                                : QStringLiteral("Table:%1").arg(i + 1),
                                 true);
        auto *t = new TDSTable(&d);
        d.Tables().Add(t);
        t->DBName = s.value(QStringLiteral("DBName"));
        // The listed name is used only for old texts whose section has no Name key.
        t->SetTableName(s.has(QStringLiteral("Name")) || version >= v1_4 ? s.value(QStringLiteral("Name"))
                                                                         : oldTableNames.at(i));
        t->DisplayName = s.value(QStringLiteral("DisplayName"));
        if (s.has(QStringLiteral("Alias")))
            t->SetTableAlias(s.value(QStringLiteral("Alias")));
        t->Links = s.value(QStringLiteral("Links"));
        t->Quoted = data::TextIsTrueNonEmpty(s.value(QStringLiteral("Quoted")));
        t->Hints = s.value(QStringLiteral("Hints"));
        t->SetDsgnPosText(s.value(QStringLiteral("DsgnPos")));
        // A table without a DBName takes the database name from the database info, when there is
        // one.
        if (t->DBName.isEmpty() && d.DatabaseInfo())
            t->DBName = d.DatabaseInfo()->GetDatabaseName();
    }

    // Links
    for (int i = 0; i < d.GetTableCount(); ++i) {
        TDSTable *t = d.Tables().GetTable(i);
        // Each partner in Links needs a [Link:<table>-<partner>] section and an existing partner
        // table; if either is missing the read throws.
        for (const QString &item : t->Links.split(u',', Qt::SkipEmptyParts)) {
            const QString partnerKey = item.trimmed();
            const QString name = QStringLiteral("Link:") + (version < v1_4 ? t->TableName() : t->TableAlias()) + u'-'
                                 + partnerKey;
            const Section s = r.read(name);
            if (s.isEmpty())
                throw EKDBStructError::CreateFmt(dberr::SectionNotFound, {name});
            TDSTable *partner = version < v1_4 ? d.TableByName(0, partnerKey) : d.TableByName(1, partnerKey);
            if (!partner)
                throw EKDBStructError::CreateFmt(dberr::NoSuchTable, {partnerKey});
            auto *l = new TDSLink(&d);
            l->Table1 = t;
            l->Table2 = partner;
            data::SplitCommaList(s.value(QStringLiteral("FldName1")), l->Fields1);
            data::SplitCommaList(s.value(QStringLiteral("FldName2")), l->Fields2);
            data::SplitCommaList(s.value(QStringLiteral("Operators")), l->Operators);
            // A link with no operators gets the default one.
            if (l->Operators.isEmpty())
                l->ApplyDefOperator();
            l->QuoteFields = data::TextIsTrueNonEmpty(s.value(QStringLiteral("QuoteFields")));
            const QString type = s.value(QStringLiteral("LinkType")).trimmed();
            // LinkType is matched case-insensitively, and anything else becomes an inner link.
            l->LinkType = type.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0    ? TDSLinkType::ltOuterLeft
                          : type.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0 ? TDSLinkType::ltOuterRight
                          : type.compare(QLatin1String("full"), Qt::CaseInsensitive) == 0  ? TDSLinkType::ltOuterFull
                                                                                           : TDSLinkType::ltInner;
            d.AddLinkByRef(l);
        }
    }
    // The default main table is looked up by the TableName value, which is what the writer stores.
    d.SetDefaultMainTable(d.TableByName(0, mainTable));

    // Fields
    if (version >= v2) {
        // Pass 0 reads only templates and pass 1 reads everything else, so Template= keys can find
        // their template whatever the numbering. peek does not move the reader, and sections
        // without a Kind key are skipped in both passes.
        for (int pass = 0; pass < 2; ++pass)
            for (int n = 1; n <= fieldCount; ++n) {
                const QString name = QStringLiteral("Field:%1").arg(n);
                const Section peek = r.peek(name, true);
                if (!peek.has(QStringLiteral("Kind")))
                    continue;
                const bool isTemplate = peek.value(QStringLiteral("Kind")) == QLatin1String("kfkTemplate");
                if (isTemplate != (pass == 0))
                    continue;
                readNewField(d, r, r.read(name, true), n, version);
            }
    } else {
        // Old texts list fields in [Fields]; each non-blank line names one field section.
        const Section list = r.read(QStringLiteral("Fields"));
        for (const QString &line : list.lines())
            if (!line.trimmed().isEmpty())
                readOldField(d, r, line, version);
    }

    // Groups
    int placed = 0;
    // placed counts the fields taken into named groups; the root group is not counted.
    for (int n = 1; n <= groupCount; ++n) {
        const Section s = r.read(QStringLiteral("FieldGroup%1").arg(n));
        // Owned here until added: a bad field list throws before that.
        auto g = std::make_unique<TDSFieldGroup>(&d);
        g->GroupName = s.value(QStringLiteral("GroupName"));
        g->DescriptionFx = s.value(QStringLiteral("DescriptionFx"));
        g->UseInFilter = data::TextIsTrueNonEmpty(s.value(QStringLiteral("UseInFilter")).trimmed());
        g->LookupForm = s.value(QStringLiteral("LookupForm"));
        g->LookupFilter = s.value(QStringLiteral("LookupFilter"));
        addFieldsById(d, *g, s.value(QStringLiteral("Fields")), version, false);
        placed += g->Count();
        d.FieldGroups().Add(g.release());
    }
    // Whatever the root held is removed before it is filled from the text.
    TDSFieldGroup &root = d.RootGroup();
    while (root.Count() > 0)
        root.Delete(0);
    if (version >= v2_61)
        addFieldsById(d, root, r.read(QStringLiteral("RootGroup")).value(QStringLiteral("Fields")), version, true);
    // Ungrouped fields go to the root when the text predates 2.61 or when groups hold fewer fields
    // than exist. For example, 7 grouped out of 10 fields adds the 3 fields without a Group().
    if (version < v2_61 || placed < d.Fields().Count())
        for (TDSField *f : d.Fields())
            if (!f->Group())
                root.Add(f);

    // Conditions
    for (int n = 1; n <= condCount; ++n) {
        // The condition stays owned here until Add, so an exception thrown before that frees it.
        const Section s = r.read(QStringLiteral("Cond:%1").arg(n));
        auto c = std::make_unique<TDSCondition>(&d);
        c->ID = s.number(QStringLiteral("ID"));
        c->SetDF(s.value(QStringLiteral("DF")));
        c->SetSQLExpr(s.value(QStringLiteral("SQLExpr")));
        QStringList values;
        data::SplitCommaList(s.value(QStringLiteral("Values")), values);
        // Only as many entries as both lists have are applied; extra text entries or values are
        // ignored.
        for (int i = 0; i < values.size() && i < c->Values().Count(); ++i) {
            TDSValue *value = c->Values().Items(i);
            value->SetFieldType(data::fieldTypeFromName(data::TextBefore(QStringLiteral(":"), values.at(i))));
            const int k = StrToValueKind(data::TextAfter(QStringLiteral(":"), values.at(i)));
            value->ValueKind = k >= 0 ? TValueKind(k) : TValueKind::vkScalar;
        }
        d.Conditions().Add(c.release());
    }

    // Spec lines are kept whenever the option is set; they are applied only when database info
    // exists.
    if (d.DMOptions().StoreDBInfo) {
        d.DBSpecLines = r.raw(QStringLiteral("DBSpecInfo"), -1);
        if (d.DatabaseInfo()) {
            d.LoadDBSpecInfo();
            if (d.SQLFormats().FullTableName.isEmpty())
                d.SQLFormatsRef().FullTableName = d.DatabaseInfo()->FullTableName;
        }
    }
    d.PlaceholderField().ApplyDefaultOperators();
    // Marks the structure as loaded only once every section has been read without an exception.
    d.StructLoaded = true;
}

// Holds the update lock for the length of a read.
class UpdateLock {
public:
    // The previous lock state is saved and restored on destruction, so an outer lock stays set and
    // an exception still releases this one.
    explicit UpdateLock(TKCustomDBStructure &d) : m_d(d), m_was(d.UpdateLock()) { d.SetUpdateLock(true); }
    ~UpdateLock() { m_d.SetUpdateLock(m_was); }

private:
    TKCustomDBStructure &m_d;
    bool m_was;
};

} // namespace

void ReadFromText(TKCustomDBStructure &d, const QStringList &lines)
{
    QStringList before;
    // A snapshot of the current model, in this file's own format, is taken to restore from if the
    // read fails.
    WriteToText(d, before);
    // Rereading the snapshot sets d.Version to "3.5", so the prior version string is kept
    // separately.
    const QString version = d.Version;
    {
        UpdateLock lock(d);
        try {
            readText(d, lines);
        } catch (...) {
            // A damaged text leaves the model as it was.
            try {
                // Errors during the restore are swallowed so the first exception is the one
                // rethrown.
                readText(d, before);
            } catch (...) {
            }
            d.Version = version;
            throw;
        }
    }
    // Called only after a successful read, once the update lock is released.
    d.Changed();
}
