/*
 * Writes the dictionary model as a generated source unit and keeps a process-wide registry of
 * loaders that rebuild a model. WriteDictionarySource first emits the helper procedures, then one
 * procedure per sorted field group. It then emits a LoadFromRD function that clears the structure
 * and recreates it, and lines that register that function when the unit initializes.
 * RegisterDictionary, FindDictionaryLoader and LoadDictionaryFromCode share one static list keyed
 * by exact name, and DoReadFromPAS runs a loader and then builds the templates. A static
 * design-time flag, off by default, makes LoadDictionaryFromCode refuse.
 */
#include "report/dictionary/dictionarysource.h"

#include "platform/data/stringutils.h"
#include "report/dictionary/dictionaryformat.h"
#include "report/dictionary/logging.h"
#include "report/dictionary/structure.h"
#include "report/dictionary/valueeditors.h"


namespace {

// Lines with an indentation of two blanks per level.
class TextWriter {
public:
    // Every line ends with CR LF and is prefixed with two blanks per open level; level 2 gives
    // four blanks.
    void line(const QString &text) { m_text += indent() + text + QStringLiteral("\r\n"); }
    // Used after declarations so that each is followed by a blank line.
    void spaced(const QString &text)
    {
        line(text);
        m_text += QStringLiteral("\r\n");
    }
    void empty() { m_text += QStringLiteral("\r\n"); }
    // For example, assign("f.Quoted", "True") writes f.Quoted := True;.
    void assign(const QString &name, const QString &value) { line(name + QStringLiteral(" := ") + value + u';'); }
    void assignQuoted(const QString &name, const QString &value) { assign(name, quoted(value)); }
    // in and out must be called in pairs around each nested body so that later lines return to the
    // outer indentation.
    void in() { ++m_level; }
    void out() { --m_level; }
    const QString &text() const { return m_text; }

    // Makes a Pascal literal with any inner quote doubled, so it's becomes 'it''s'.
    static QString quoted(const QString &value) { return u'\'' + doubled(value) + u'\''; }
    static QString doubled(const QString &value) { return QString(value).replace(u'\'', QStringLiteral("''")); }

private:
    QString indent() const { return QString(m_level * 2, u' '); }
    QString m_text;
    int m_level = 0;
};

// Pascal boolean literals, as opposed to the "1" and "0" of DictionaryFlagText.
QString tf(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// The names follow the enum's ordinal order, and the enum value cast to int is the index.
const char *editTypeName(TDSEditType t)
{
    static const char *const names[] = {"etAuto", "etEdit", "etList", "etCustom", "etSQL"};
    return names[int(t)];
}

const char *linkTypeName(TDSLinkType t)
{
    static const char *const names[] = {"ltInner", "ltOuterLeft", "ltOuterRight", "ltOuterFull"};
    return names[int(t)];
}

// Quote doubling in every quoted text keeps the unit compilable whatever a name holds.
QString q(const QString &text)
{
    return TextWriter::doubled(text);
}

// Returns nil for a field without a group and D.FieldGroups.Template for a template field. Any
// other field gets g, which in a generated group procedure holds the group made by the SaveGroup
// call at its start.
QString groupText(const TDSField &f)
{
    if (!f.Group())
        return QStringLiteral("nil");
    if (f.Group()->GroupName.value().compare(TemplatesGroupName(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("D.FieldGroups.Template");
    return QStringLiteral("g");
}

// Writes the settings of the field's value editor, each through a typecast of f.ValueEditor to the
// class found. An editor of none of the four classes writes nothing.
void editorLines(TextWriter &w, const TDSField &f)
{
    const TDSValueEditor *e = f.ValueEditor();
    if (const auto *t = dynamic_cast<const TDSTextEditor *>(e)) {
        w.assignQuoted(QStringLiteral("TDSTextEditor(f.ValueEditor).DefaultValue"), t->DefaultValue);
        // Kind is written as its number cast to TTextEditorKind.
        w.assign(QStringLiteral("TDSTextEditor(f.ValueEditor).Kind"), QStringLiteral("TTextEditorKind(%1)").arg(t->Kind));
        w.assign(QStringLiteral("TDSTextEditor(f.ValueEditor).ValueType"), QString::number(t->ValueType));
        w.assignQuoted(QStringLiteral("TDSTextEditor(f.ValueEditor).EditMask"), t->EditMask);
        w.assign(QStringLiteral("TDSTextEditor(f.ValueEditor).UseFormattedValue"), tf(t->UseFormattedValue));
        w.assign(QStringLiteral("TDSTextEditor(f.ValueEditor).AutoUpperCase"), tf(t->AutoUpperCase()));
        w.assign(QStringLiteral("TDSTextEditor(f.ValueEditor).AutoLowerCase"), tf(t->AutoLowerCase()));
    } else if (const auto *s = dynamic_cast<const TDSSQLEditor *>(e)) {
        // The SQL lines are joined with single spaces into one string, so the query's line breaks
        // are not kept.
        w.assignQuoted(QStringLiteral("TDSSQLEditor(f.ValueEditor).SQL.Text"), s->SQL.join(u' '));
    } else if (const auto *l = dynamic_cast<const TDSListEditor *>(e)) {
        w.assignQuoted(QStringLiteral("TDSListEditor(f.ValueEditor).Items.CommaText"), data::CommaText(l->Items));
        w.assignQuoted(QStringLiteral("TDSListEditor(f.ValueEditor).Values.CommaText"), data::CommaText(l->Values));
    } else if (const auto *c = dynamic_cast<const TDSCustomEditor *>(e)) {
        w.assignQuoted(QStringLiteral("TDSCustomEditor(f.ValueEditor).CustomData.CommaText"), data::CommaText(c->CustomData));
    }
}

void propertyLines(TextWriter &w, const TDSField &f)
{
    w.assignQuoted(QStringLiteral("f.DisplayName"), f.DisplayName);
    w.assign(QStringLiteral("f.UseInConditions"), tf(f.UseInConditions()));
    w.assign(QStringLiteral("f.UseInResult"), tf(f.UseInResult));
    w.assign(QStringLiteral("f.Quoted"), tf(f.Quoted));
    w.assign(QStringLiteral("f.EditType"), QLatin1String(editTypeName(f.EditType())));
    w.assign(QStringLiteral("f.FieldType"), data::fieldTypeName(f.FieldType));
    w.assign(QStringLiteral("f.DictionaryProp.FieldTypeEx"), FieldTypeExToStr(int(f.DictionaryProp.FieldTypeEx)));
    w.assign(QStringLiteral("f.DictionaryProp.KeyField"), tf(f.DictionaryProp.KeyField));
    w.assign(QStringLiteral("f.DictionaryProp.SecondaryKey"), tf(f.DictionaryProp.SecondaryKey));
    w.assign(QStringLiteral("f.DictionaryProp.LookupField"), tf(f.DictionaryProp.LookupField));
    // Editor settings are written only when the edit type is not automatic.
    if (f.EditType() != TDSEditType::etAuto)
        editorLines(w, f);
    // Names are gathered while the sum of (length + 1) stays below 256.
    QStringList batch;
    int sum = 0;
    // Writes the gathered names as one AddOperatorsByName call with comma-separated names, with
    // quotes doubled, then empties the batch. An empty batch writes nothing.
    auto flush = [&] {
        if (!batch.isEmpty())
            w.line(QStringLiteral("f.AddOperatorsByName( '") + q(batch.join(u',')) + QStringLiteral("' );"));
        batch.clear();
    };
    for (int i = 0; i < f.OperatorCount(); ++i) {
        const QString &name = f.Operators(i)->Name;
        // For example, three names of 100 characters: the first brings the sum to 101, the second
        // to 202, and the third would reach 303. So the first two are flushed and the third starts
        // a new batch. A name of 255 characters or more is written alone.
        if (sum + name.size() + 1 >= 256) {
            flush();
            sum = 0;
        }
        batch << name;
        sum += int(name.size()) + 1;
    }
    flush();
}

// A data field with a template is written as one SaveField call that passes only its kind, size,
// template names, alias, lookup table, origin and group. Every other field gets a
// FieldByNameOrCreate assignment followed by its properties. Data fields also get their table, and
// grouped fields their group.
void fieldLines(TextWriter &w, const TDSField &f)
{
    const QString group = f.GetGroupName();
    // This is the alias of the field's first table, or empty when the field has no tables.
    const QString alias = f.Tables.Count() ? f.Tables.GetTable(0)->TableAlias() : QString();
    if (f.FieldKind == TKFieldKind::kfkData && f.Template()) {
        const TDSField &t = *f.Template();
        w.line(QStringLiteral("SaveField ( f, D, '") + q(f.FieldName()) + QStringLiteral("','") + q(group)
               + QStringLiteral("',") + FieldKindToStr(f.FieldKind) + u',' + QString::number(f.FieldSize)
               + QStringLiteral(", '") + q(t.FieldName()) + QStringLiteral("', '") + q(t.GetGroupName())
               + QStringLiteral("', '") + q(alias) + QStringLiteral("', '") + q(f.DictionaryProp.LookupTable)
               + QStringLiteral("', '") + q(f.DictionaryProp.Origin) + QStringLiteral("',") + groupText(f)
               + QStringLiteral(");"));
        return;
    }
    w.assign(QStringLiteral("f"), QStringLiteral("D.FieldByNameOrCreate( '") + q(f.FieldName()) + QStringLiteral("', '")
                                      + q(group) + QStringLiteral("' )"));
    w.assignQuoted(QStringLiteral("f.FieldName"), f.FieldName());
    w.assign(QStringLiteral("f.FieldKind"), FieldKindToStr(f.FieldKind));
    w.assign(QStringLiteral("f.FieldSize"), QString::number(f.FieldSize));
    propertyLines(w, f);
    if (f.FieldKind == TKFieldKind::kfkData) {
        // The table added here becomes Tables[0], whose alias the next line sets.
        w.line(QStringLiteral("f.Tables.Add ( D.TableByName (1, '") + q(alias) + QStringLiteral("' ) );"));
        w.assignQuoted(QStringLiteral("f.Tables[0].TableAlias"), alias);
        w.assignQuoted(QStringLiteral("f.DictionaryProp.LookupTable"), f.DictionaryProp.LookupTable);
        w.assignQuoted(QStringLiteral("f.DictionaryProp.Origin"), f.DictionaryProp.Origin);
    }
    // Only a set group is assigned; nil is never written on this path.
    if (f.Group())
        w.assign(QStringLiteral("f.Group"), groupText(f));
}

// Wraps the lines written by body in begin and end;, one level deeper.
void block(TextWriter &w, const std::function<void()> &body)
{
    w.line(QStringLiteral("begin"));
    w.in();
    body();
    w.out();
    w.line(QStringLiteral("end;"));
}

} // namespace

QString WriteDictionarySource(TKCustomDBStructure &d)
{
    TextWriter w;
    // The groups are sorted once and used twice: for the group procedures and for the calls that
    // end LoadFromRD. Each call therefore names a procedure already declared.
    const QList<const TDSFieldGroup *> groups = SortedFieldGroups(d);

    // The unit name is the dictionary name followed by _dictionary, written without quoting.
    w.spaced(QStringLiteral("unit ") + d.name() + QStringLiteral("_dictionary;"));
    w.spaced(QStringLiteral("interface"));
    w.empty();
    w.spaced(QStringLiteral("implementation"));
    w.spaced(QStringLiteral("uses kdbstruc, db, sqglobal;"));

    // The generic helpers come first because the group procedures and LoadFromRD that follow call
    // them.
    w.line(QStringLiteral("procedure SaveGroup ( var gApp: TDSFieldGroup; var Dapp: TKDBStructure ; strGroupName: string;  "
                          "strDescriptionFx: string; strLookupForm: string; strLookupFilter: string;  bUseInFilter: boolean );"));
    w.line(QStringLiteral("begin"));
    w.in();
    w.assign(QStringLiteral("gApp"), QStringLiteral("TDSFieldGroup.Create( Dapp )"));
    w.line(QStringLiteral("Dapp.FieldGroups.Add ( gApp );"));
    w.assign(QStringLiteral("gApp.GroupName"), QStringLiteral("strGroupName"));
    w.assign(QStringLiteral("gApp.DescriptionFx"), QStringLiteral("strDescriptionFx"));
    w.assign(QStringLiteral("gApp.LookupForm"), QStringLiteral("strLookupForm"));
    w.assign(QStringLiteral("gApp.LookupFilter"), QStringLiteral("strLookupFilter"));
    w.assign(QStringLiteral("gApp.UseInFilter"), QStringLiteral("bUseInFilter"));
    w.out();
    w.spaced(QStringLiteral("end;"));

    w.line(QStringLiteral("procedure SaveOperator ( var oApp: TDSOperator; var Dapp: TKDBStructure ; strName: string;  "
                          "strDisplayName : string; strSQLExpr: string; strValFormat: string; iExprType: integer; "
                          "xAppliedTypes: TAppliedTypes; xValueKind: TValueKind );"));
    w.line(QStringLiteral("begin"));
    w.in();
    w.line(QStringLiteral("oApp := Dapp.OperatorByNameOrCreate ( strName );"));
    // Each "property|parameter" pair becomes an assignment; for example, "Name|strName" gives
    // oApp.Name := strName;.
    for (const char *p : {"Name|strName", "DisplayName|strDisplayName", "SQLExpr|strSQLExpr", "ValFormat|strValFormat",
                          "ExprType|iExprType", "AppliedTypes|xAppliedTypes", "ValueKind|xValueKind"}) {
        const QStringList parts = QString::fromLatin1(p).split(u'|');
        w.assign(QStringLiteral("oApp.") + parts.at(0), parts.at(1));
    }
    w.out();
    w.spaced(QStringLiteral("end;"));

    w.line(QStringLiteral("procedure SaveTable ( var tApp: TDSTable; var Dapp: TKDBStructure ; strTableName: string;  "
                          "strDisplayName : string; bQuoted: boolean);"));
    w.line(QStringLiteral("begin"));
    w.in();
    w.assign(QStringLiteral("tApp"), QStringLiteral("TDSTable.Create ( Dapp )"));
    w.assign(QStringLiteral("tApp.TableName"), QStringLiteral("strTableName"));
    w.assign(QStringLiteral("tApp.DisplayName"), QStringLiteral("strDisplayName"));
    w.assign(QStringLiteral("tApp.Quoted"), QStringLiteral("bQuoted"));
    w.line(QStringLiteral("Dapp.Tables.Add ( tApp );"));
    w.out();
    w.spaced(QStringLiteral("end;"));

    w.line(QStringLiteral("procedure SaveField ( var fApp: TDSField; var Dapp: TKDBStructure; sFldNam: string; sGrpNam: "
                          "string;xFldKnd:TKfieldKind;iFldSiz:integer;sTemplFldNam:string;sTemplGrpNam:string;sTabAlias: "
                          "string;sLkpTab: string;sOrig: string;xGrp: TDSFieldGroup );"));
    w.line(QStringLiteral("begin"));
    w.in();
    w.assign(QStringLiteral("fApp"), QStringLiteral("Dapp.FieldByNameOrCreate( sFldNam , sGrpNam )"));
    w.assign(QStringLiteral("fApp.FieldName"), QStringLiteral("sFldNam"));
    w.assign(QStringLiteral("fApp.FieldKind"), QStringLiteral("xFldKnd"));
    w.assign(QStringLiteral("fApp.FieldSize"), QStringLiteral("iFldSiz"));
    w.assign(QStringLiteral("fApp.Template"), QStringLiteral("TDSFieldTemplate(Dapp.FieldByName( 0, sTemplFldNam , sTemplGrpNam))"));
    // The if line is followed by one deeper level so that only the next statement reads as its
    // body.
    w.line(QStringLiteral("if sTabAlias <> '' then "));
    w.in();
    w.line(QStringLiteral("fApp.Tables.Add ( Dapp.TableByName (1, sTabAlias ) );"));
    w.out();
    w.assign(QStringLiteral("fApp.Tables[0].TableAlias"), QStringLiteral("sTabAlias"));
    w.assign(QStringLiteral("fApp.DictionaryProp.LookupTable"), QStringLiteral("sLkpTab"));
    w.assign(QStringLiteral("fApp.DictionaryProp.Origin"), QStringLiteral("sOrig"));
    w.line(QStringLiteral("if xGrp <> nil then "));
    w.in();
    w.assign(QStringLiteral("fApp.Group"), QStringLiteral("xGrp"));
    w.out();
    // Two outs are needed: the first closes the if indentation and the second closes the procedure
    // body.
    w.out();
    w.spaced(QStringLiteral("end;"));

    w.line(QStringLiteral("procedure SaveLink ( var lApp: TDSLink; var Dapp: TKDBStructure; sTab1Alias: string; sTab2Alias:"
                          "string; sFld1CommaTxt:string; sFld2CommaTxt:string; sOper:string; bQuoteFld : boolean; lnkType : "
                          "TDSLinkType );"));
    w.line(QStringLiteral("begin"));
    w.in();
    w.assign(QStringLiteral("lApp"), QStringLiteral("TDSLink.Create ( Dapp )"));
    w.assign(QStringLiteral("lApp.Table1"), QStringLiteral("Dapp.TableByName( 0, sTab1Alias )"));
    w.assign(QStringLiteral("lApp.Table2"), QStringLiteral("Dapp.TableByName( 0, sTab2Alias )"));
    w.assign(QStringLiteral("lApp.Fields1.CommaText"), QStringLiteral("sFld1CommaTxt"));
    w.assign(QStringLiteral("lApp.Fields2.CommaText"), QStringLiteral("sFld2CommaTxt"));
    w.assign(QStringLiteral("lApp.Operators.CommaText"), QStringLiteral("sOper"));
    w.assign(QStringLiteral("lApp.QuoteFields"), QStringLiteral("bQuoteFld"));
    w.assign(QStringLiteral("lApp.LinkType"), QStringLiteral("lnkType"));
    w.line(QStringLiteral("lApp.ApplyDefOperator;"));
    w.line(QStringLiteral("Dapp.AddLinkByRef ( lApp );"));
    w.out();
    w.spaced(QStringLiteral("end;"));

    for (const TDSFieldGroup *g : groups) {
        // The group name is appended as it is to the procedure name, so every group gets its own
        // SaveGroup procedure.
        w.line(QStringLiteral("procedure SaveGroup") + g->GroupName
               + QStringLiteral("( var g: TDSFieldGroup; var f: TDSField; var D: TKDBStructure);"));
        w.line(QStringLiteral("begin"));
        w.in();
        w.line(QStringLiteral("SaveGroup ( g, D, '") + q(g->GroupName) + QStringLiteral("', '") + q(g->DescriptionFx)
               + QStringLiteral("', '") + q(g->LookupForm) + QStringLiteral("','") + q(g->LookupFilter)
               + QStringLiteral("',") + tf(g->UseInFilter) + QStringLiteral(");"));
        // An inner Begin and end; block holds the group's fields, one level deeper than the
        // SaveGroup call.
        w.line(QStringLiteral("Begin"));
        w.in();
        for (const TDSField *f : *g)
            fieldLines(w, *f);
        w.out();
        w.line(QStringLiteral("end;"));
        w.out();
        w.line(QStringLiteral("end;"));
        w.empty();
    }

    w.empty();
    // The loader and its registration sit inside the conditional, so a build that defines
    // NO_LOAD_DICTIONARY_FROM_CODE leaves them out.
    w.line(QStringLiteral("{$IFNDEF NO_LOAD_DICTIONARY_FROM_CODE}"));
    w.line(QStringLiteral("function LoadFromRD( D: TKDBStructure ): boolean;"));
    for (const char *l : {"var", "  o: TDSOperator;", "  f: TDSField;", "  g: TDSFieldGroup;", "  t: TDSTable;", "  l: TDSLink;"})
        w.line(QLatin1String(l));
    w.line(QStringLiteral("begin"));
    w.in();
    // result stays false unless every block runs. The except part is empty, so an exception ends
    // the function with false.
    w.line(QStringLiteral("result := false;"));
    w.line(QStringLiteral("try"));
    w.in();
    // Clearing first makes the loader rebuild the whole model instead of adding to an existing
    // one.
    w.line(QStringLiteral("D.ClearStructure;"));
    w.line(QStringLiteral("D.ClearTables;"));
    // The order is operators, template fields, tables, links and finally the group procedures.
    // Template fields and tables thus exist before the fields and links that look them up by name.
    block(w, [&] {
        for (int i = 0; i < d.GetOperatorCount(); ++i) {
            const TDSOperator *op = d.GetOperator(i);
            QStringList types;
            for (int k = 0; k < data::fieldTypeCount; ++k)
                if (op->AppliedTypes.contains(data::FieldType(k)))
                    types << data::fieldTypeName(data::FieldType(k));
            w.line(QStringLiteral("SaveOperator ( o, D, '") + q(op->Name) + QStringLiteral("', '") + q(op->DisplayName)
                   + QStringLiteral("', '") + q(op->SQLExpr) + QStringLiteral("', '") + q(op->ValFormat)
                   + QStringLiteral("',")
                   + (op->ExprType == data::FieldType::ftUnknown ? QStringLiteral("0") : data::fieldTypeName(op->ExprType))
                   + QStringLiteral(",[") + types.join(u',') + QStringLiteral("],") + ValueKindToStr(op->ValueKind)
                   + QStringLiteral(");"));
        }
    });
    block(w, [&] {
        // Only the template group's fields appear here. SortedFieldGroups leaves that group out,
        // so it gets no group procedure.
        if (const TDSFieldGroup *t = d.FieldGroups().Template())
            for (const TDSField *f : *t)
                fieldLines(w, *f);
    });
    block(w, [&] {
        for (const TDSTable *t : d.Tables())
            w.line(QStringLiteral("SaveTable ( t, D, '") + q(t->TableName()) + QStringLiteral("','") + q(t->DisplayName)
                   + QStringLiteral("',") + tf(t->Quoted) + QStringLiteral(");"));
    });
    block(w, [&] {
        for (const TDSLink *l : d.LinkList())
            w.line(QStringLiteral("SaveLink ( l, D, '") + q(l->Table1 ? l->Table1->TableAlias() : QString())
                   + QStringLiteral("','") + q(l->Table2 ? l->Table2->TableAlias() : QString()) + QStringLiteral("','")
                   + q(data::CommaText(l->Fields1)) + QStringLiteral("','") + q(data::CommaText(l->Fields2))
                   + QStringLiteral("','") + q(data::CommaText(l->Operators)) + QStringLiteral("',") + tf(l->QuoteFields)
                   + u',' + QLatin1String(linkTypeName(l->LinkType)) + QStringLiteral(");"));
    });
    block(w, [&] {
        for (const TDSFieldGroup *g : groups)
            w.line(QStringLiteral("SaveGroup") + g->GroupName + QStringLiteral("(g,f,D);"));
    });
    w.spaced(QStringLiteral("result := true;"));
    w.out();
    w.line(QStringLiteral("except"));
    w.line(QStringLiteral("end;"));
    w.out();
    w.spaced(QStringLiteral("end;"));
    w.line(QStringLiteral("initialization"));
    // At initialization the unit registers its LoadFromRD under the dictionary name, and at
    // finalization it removes that name.
    w.spaced(QStringLiteral("  RegisterDictionary( '") + q(d.name()) + QStringLiteral("', LoadFromRD );"));
    w.line(QStringLiteral("finalization"));
    w.spaced(QStringLiteral("  UnRegisterDictionary( '") + q(d.name()) + QStringLiteral("' );"));
    w.spaced(QStringLiteral("{$ENDIF}"));
    w.line(QStringLiteral("end."));
    // Writing the source marks the dictionary as unmodified.
    d.SetModified(false);
    return w.text();
}

namespace {

// A function-local static is built on the first call, so it exists whenever RegisterDictionary
// runs, even from another unit's static initialization.
QList<TDictionaryFunctions> &registry()
{
    static QList<TDictionaryFunctions> entries;
    return entries;
}

bool &designTime()
{
    static bool value = false;
    return value;
}

} // namespace

void RegisterDictionary(const QString &name, TDictionaryLoader loader)
{
    // Registering a name again replaces only the loader; the entry keeps its dictionary pointer.
    if (TDictionaryFunctions *e = FindDictionaryLoader(name)) {
        e->loader = std::move(loader);
        return;
    }
    // New entries go to the end with no dictionary yet.
    registry().append({name, std::move(loader), nullptr});
}

void UnRegisterDictionary(const QString &name)
{
    // Removes every entry with that name; nothing happens when none matches.
    registry().removeIf([&](const TDictionaryFunctions &e) { return e.name == name; });
}

TDictionaryFunctions *FindDictionaryLoader(const QString &name)
{
    // The pointer returned points into the list, so appending or removing entries may invalidate
    // it.
    for (TDictionaryFunctions &e : registry())
        if (e.name == name)
            return &e;
    return nullptr;
}

bool LoadDictionaryFromCode(const QString &name, TKDBStructure *dictionary)
{
    // At design time nothing is loaded from code, whatever is registered.
    if (!dictionary || DictionaryDesignTime())
        return false;
    TDictionaryFunctions *e = FindDictionaryLoader(name);
    if (!e || !e->loader)
        return false;
    // The entry records the dictionary before the loader runs, and keeps it even if loading fails.
    e->dictionary = dictionary;
    return DoReadFromPAS(dictionary, e->loader);
}

bool DoReadFromPAS(TKDBStructure *dictionary, const TDictionaryLoader &loader)
{
    qCDebug(lcDictionary) << "DoReadFromPAS";
    bool result = false;
    if (dictionary && loader) {
        // Only std::exception is caught here; the failure is logged and answered as false.
        try {
            result = loader(*dictionary);
        } catch (const std::exception &e) {
            // The generated loaders swallow their errors and answer false; so do we.
            qCWarning(lcDictionary) << "dictionary loader failed:" << e.what();
            result = false;
        }
        // Templates are created only after a load that answered true.
        if (result)
            dictionary->DoCreateTemplates();
    }
    qCDebug(lcDictionary) << "DoReadFromPAS:End";
    return result;
}

// Reads the same static flag that SetDictionaryDesignTime writes.
bool DictionaryDesignTime()
{
    return designTime();
}

void SetDictionaryDesignTime(bool value)
{
    designTime() = value;
}
