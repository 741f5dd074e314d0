// Tables, fields and their SQL texts; value editors; the schema cache; error texts and
// name conversions.
#include "platform/data/stringutils.h"
#include "report/dictionary/valueeditors.h"
#include "report/dictionary/tests/dictionaryfixture.h"

using namespace dicttest;

// A table with no alias gets one from its name with the blank made "_", and renaming keeps it;
// GetTableSQL writes "name alias", plus "WITH hints" when Hints is set.
TEST(Tables, NamesAliasesAndSqlTexts)
{
    TKDBStructure d;
    TDSTable *t = d.Tables().GetTable(d.AddTable(QStringLiteral("Order Lines"), QString()));
    EXPECT_EQ(t->TableAlias(), QStringLiteral("Order_Lines"));
    t->SetTableName(QStringLiteral("Lines"));
    EXPECT_EQ(t->TableAlias(), QStringLiteral("Order_Lines"));
    EXPECT_EQ(t->GetTableSQL(), QStringLiteral("Lines Order_Lines"));

    TDSTable *o = d.Tables().GetTable(d.AddTable(QStringLiteral("Orders"), QString()));
    o->SetTableAlias(QStringLiteral("O"));
    o->Hints = QStringLiteral("NOLOCK");
    EXPECT_EQ(o->GetTableSQL(), QStringLiteral("Orders O WITH NOLOCK"));

    // A quoted name that already starts with a quote is written as it is; any other quoted name is
    // wrapped and its inner quotes doubled, and no alias follows when it equals the name.
    TDSTable *q = d.Tables().GetTable(d.AddTable(QStringLiteral("\"Odd\"Name"), QString()));
    q->Quoted = true;
    EXPECT_EQ(q->GetTableSQL(), QStringLiteral("\"Odd\"Name")); // already begins with a quote
    q->SetTableName(QStringLiteral("My\"Table"));
    q->SetTableAlias(QStringLiteral("My\"Table"));
    EXPECT_EQ(q->GetTableSQL(), QStringLiteral("\"My\"\"Table\"")); // the inner quote doubled
    // The quote symbols come from SQLFormats, so with "[" and "]" the name a]b becomes "[a]]b]".
    d.SQLFormatsRef().QuoteSymbol1 = u'[';
    d.SQLFormatsRef().QuoteSymbol2 = u']';
    q->SetTableName(QStringLiteral("a]b"));
    q->SetTableAlias(QStringLiteral("a]b"));
    EXPECT_EQ(q->GetTableSQL(), QStringLiteral("[a]]b]"));
}

// ApplyFullTableName fills the FullTableName pattern with DBName, DefaultDBOwner and the name,
// here "Sales.dbo.Orders".
TEST(Tables, FullTableNameIsReplacedInOnePass)
{
    TKDBStructure d;
    TDSTable *t = d.Tables().GetTable(d.AddTable(QStringLiteral("Orders"), QString()));
    t->DBName = QStringLiteral("Sales");
    d.DMOptionsRef().DefaultDBOwner = QStringLiteral("dbo");
    EXPECT_EQ(t->ApplyFullTableName(QStringLiteral("Orders")), QStringLiteral("Sales.dbo.Orders"));
    // A database named after the keywords is not searched again.
    t->DBName = QStringLiteral("TABLES_OWNER_DB");
    EXPECT_EQ(t->ApplyFullTableName(QStringLiteral("Orders")), QStringLiteral("TABLES_OWNER_DB.dbo.Orders"));
    // With MultiDB on, a table in another database is written fully qualified, while one in
    // DefaultDatabase "Main" is written by its name alone.
    d.DMOptionsRef().MultiDB = true;
    d.DMOptionsRef().DefaultDatabase = QStringLiteral("Main");
    EXPECT_EQ(t->GetTableSQL(), QStringLiteral("TABLES_OWNER_DB.dbo.Orders"));
    t->DBName = QStringLiteral("Main");
    EXPECT_EQ(t->GetTableSQL(), QStringLiteral("Orders"));
    // An empty pattern returns the name unchanged; GetQualifiedName still gives owner.name.
    d.SQLFormatsRef().FullTableName.clear();
    EXPECT_EQ(t->ApplyFullTableName(QStringLiteral("X")), QStringLiteral("X"));
    EXPECT_EQ(t->GetQualifiedName(), QStringLiteral("dbo.Orders"));
}

TEST(Tables, DesignerRectangleAsText)
{
    TKDBStructure d;
    TDSTable *t = d.Tables().GetTable(d.AddTable(QStringLiteral("T"), QString()));
    // Blanks are trimmed and an empty part reads as 0; a fifth part throws EKConvertError.
    t->SetDsgnPosText(QStringLiteral(" 1, 2,,40"));
    EXPECT_EQ(t->DsgnPos, (TDsgnPos{1, 2, 0, 40}));
    EXPECT_EQ(t->DsgnPosText(), QStringLiteral("1,2,0,40"));
    EXPECT_THROW(t->SetDsgnPosText(QStringLiteral("1,2,3,4,5")), data::EKConvertError);
}

// Data fields show table.column as the full name but use the alias in SQL; a dialect may bracket
// both parts, and a name containing a blank is quoted.
TEST(Fields, NamesAndSqlOfEachKind)
{
    SampleDictionary s;
    TDSField *code = s.addData(s.orders, QStringLiteral("Code"));
    EXPECT_EQ(code->GetFullName(), QStringLiteral("Orders.Code"));
    EXPECT_EQ(code->GetFieldSQL(), QStringLiteral("O.Code"));
    EXPECT_EQ(code->GetFieldSQL(data::sqlDialect(data::SqlEngine::SqlServer)), QStringLiteral("[O].[Code]"));
    TDSField *price = s.addData(s.orders, QStringLiteral("Net Price"));
    EXPECT_EQ(price->GetFieldSQL(), QStringLiteral("O.\"Net Price\""));

    // A field with no column takes DisplayName as its name; Quoted wraps it and doubles its inner
    // quotes, both by default and in the SQLite dialect.
    TDSField bare(&s.dict);
    bare.DisplayName = QStringLiteral("Say \"hi\"");
    bare.Quoted = true;
    EXPECT_EQ(bare.FieldName(), QStringLiteral("Say \"hi\""));
    EXPECT_EQ(bare.GetFieldSQL(), QStringLiteral("\"Say \"\"hi\"\"\""));
    EXPECT_EQ(bare.GetFieldSQL(data::sqlDialect(data::SqlEngine::SQLite)), QStringLiteral("\"Say \"\"hi\"\"\""));

    // A virtual field's source is an expression: its tables come from the prefixes it names (O
    // resolves to Orders), its References list "O.Price", its size is 100, and its SQL and full
    // name are the expression itself.
    TDSField *v = s.dict.Fields().GetField(
        s.dict.AddField(TKFieldKind::kfkVirtual, QStringLiteral("O.Price * 1.5"), nullptr, QStringLiteral("Gross")));
    EXPECT_EQ(v->Tables.Count(), 1);
    EXPECT_EQ(v->Tables.GetTable(0), s.orders);
    EXPECT_EQ(v->References, QStringList{QStringLiteral("O.Price")});
    EXPECT_EQ(v->FieldSize, 100);
    EXPECT_EQ(v->GetFieldSQL(), QStringLiteral("O.Price * 1.5"));
    EXPECT_EQ(v->GetFullName(), QStringLiteral("O.Price * 1.5"));
    // A virtual field refuses a field name and throws code 7.
    try {
        v->SetFieldName(QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const EKDBStructError &e) {
        EXPECT_EQ(e.ErrorCode(), 7);
    }
    // Three entries for two tables: Orders appears once for its name and once for its alias, and
    // Customers comes third.
    TDSField *both = s.dict.Fields().GetField(s.dict.AddField(
        TKFieldKind::kfkVirtual, QStringLiteral("Orders.A + O.B - Customers.C"), nullptr, QString()));
    EXPECT_EQ(both->Tables.Count(), 3);
    EXPECT_EQ(both->Tables.GetTable(2), s.customers);

    // No key names until ID is added, whose schema type is ftID; a type filter on ftFloat returns
    // only "Net Price".
    EXPECT_TRUE(s.dict.RootGroup().GetKeyFieldNames().isEmpty());
    s.addData(s.orders, QStringLiteral("ID"));
    EXPECT_EQ(s.dict.RootGroup().GetKeyFieldNames(), QStringLiteral("ID"));
    QStringList names;
    s.dict.RootGroup().GetFieldNamesByType(names, data::FieldType::ftFloat);
    EXPECT_EQ(names, QStringList{QStringLiteral("Net Price")});
}

// Applying the ftLabelInteger template copies its type, edit type, list items, FieldTypeEx and
// operators, while the field's own LookupTable is kept.
TEST(Fields, TemplatesGiveTypeFlagsOperatorsAndEditor)
{
    SampleDictionary s;
    s.dict.DoCreateTemplates();
    TDSField *labels = s.dict.FieldByName(0, QStringLiteral("ftLabelInteger"), QStringLiteral("_TEMPLATES"));
    static_cast<TDSListEditor *>(labels->ValueEditor())->Items << QStringLiteral("Open") << QStringLiteral("Closed");
    TDSField *state = s.addData(s.orders, QStringLiteral("Code"));
    state->DictionaryProp.LookupTable = QStringLiteral("kept");
    state->SetTemplate(labels);
    EXPECT_EQ(state->FieldType, data::FieldType::ftInteger);
    EXPECT_EQ(state->EditType(), TDSEditType::etList);
    EXPECT_EQ(static_cast<TDSListEditor *>(state->ValueEditor())->Items.size(), 2);
    EXPECT_EQ(state->DictionaryProp.FieldTypeEx, TFieldTypeEx::ftLabelInteger);
    EXPECT_EQ(state->DictionaryProp.LookupTable, QStringLiteral("kept"));
    EXPECT_EQ(state->OperatorCount(), labels->OperatorCount());
    // A template that goes leaves no dangling reference behind.
    s.dict.DeleteField(s.dict.Fields().IndexOf(labels));
    EXPECT_EQ(state->Template(), nullptr);
    EXPECT_EQ(state->EditType(), TDSEditType::etList); // forgetting applies nothing
    // After the string template and then none, the edit type is etAuto.
    state->SetTemplate(s.dict.FieldByName(0, QStringLiteral("ftString"), QStringLiteral("_TEMPLATES")));
    state->SetTemplate(nullptr);
    EXPECT_EQ(state->EditType(), TDSEditType::etAuto);
}

// Turning lower case on clears upper case, so Options ends at 2; Assign copies Options, ValueType
// and UseFormattedValue, but only from another text editor.
TEST(ValueEditors, TextEditorCaseFlagsExcludeEachOther)
{
    TDSTextEditor e;
    e.SetAutoUpperCase(true);
    e.SetAutoLowerCase(true);
    EXPECT_FALSE(e.AutoUpperCase());
    EXPECT_TRUE(e.AutoLowerCase());
    EXPECT_EQ(e.Options, 2);
    e.ValueType = 3;
    e.UseFormattedValue = true;
    TDSTextEditor copy;
    copy.Assign(e);
    EXPECT_EQ(copy.Options, 2);
    EXPECT_EQ(copy.ValueType, 3);
    EXPECT_TRUE(copy.UseFormattedValue);
    TDSListEditor other;
    copy.Assign(other); // another class changes nothing
    EXPECT_EQ(copy.ValueType, 3);
}

// SQLText puts values in as text for whole parameter names only: ":id" leaves ":id2" to its own
// value, ':id' inside quotes stays, and the unknown ":missing" is left; lines are joined by CRLF.
TEST(ValueEditors, SqlEditorBindsWholeParameterNames)
{
    SampleDictionary s;
    TDSSQLEditor e(&s.dict);
    e.SQL << QStringLiteral("select ID, Name from T") << QStringLiteral("where Id = :id and Id2 = :id2 and N = ':id'")
          << QStringLiteral("and X = :missing");
    e.Params << QStringLiteral("id=5") << QStringLiteral("id2=x'; drop table T; --");
    EXPECT_EQ(e.SQLText(), QStringLiteral("select ID, Name from T\r\nwhere Id = 5 and Id2 = x'; drop table T; -- and "
                                          "N = ':id'\r\nand X = :missing"));
    // SQLStatement puts "?" where SQLText put values and binds the values in order, so the value
    // holding a quote stays a single parameter.
    const data::SqlFragment f = e.SQLStatement();
    EXPECT_EQ(f.text, QStringLiteral("select ID, Name from T\r\nwhere Id = ? and Id2 = ? and N = ':id'\r\nand X = :missing"));
    EXPECT_EQ(f.params, (QVariantList{QStringLiteral("5"), QStringLiteral("x'; drop table T; --")}));

    s.schema.lookupRows = {{QStringLiteral("1"), QStringLiteral("One")}, {QStringLiteral("2"), QStringLiteral("Two")}};
    // Activating runs the statement through GetLookupValues; keys fill Values and texts fill
    // Items, and a refresh with no rows empties both while the editor stays active.
    e.SetActive(true);
    EXPECT_EQ(s.schema.lastLookup.text, f.text);
    EXPECT_EQ(e.Values, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(e.Items, (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    s.schema.lookupRows.clear();
    e.Refresh();
    EXPECT_TRUE(e.Items.isEmpty());
    EXPECT_TRUE(e.Values.isEmpty());
    EXPECT_TRUE(e.Active());

    // Without a dictionary, activation throws code 11 and the editor stays inactive.
    TDSSQLEditor orphan(nullptr);
    try {
        orphan.SetActive(true);
        FAIL() << "no error";
    } catch (const EKDBStructError &err) {
        EXPECT_EQ(err.ErrorCode(), 11);
    }
    EXPECT_FALSE(orphan.Active());
}

// The lookup table comes from the field name: "ID_ARTICOLI_OLD" gives ARTICOLI, "x_id_Lower" gives
// Lower, and "CODE" gives none; LookupField stays set after the type is reset.
TEST(SchemaInfo, LookupTablesAndTheCache)
{
    struct Case {
        const char *name;
        const char *table;
    };
    for (const Case &c : {Case{"ID_ARTICOLI_OLD", "ARTICOLI"}, Case{"ID_COLORI", "COLORI"}, Case{"CODE", ""},
                          Case{"x_id_Lower", "Lower"}}) {
        TDBFieldInfo f;
        f.FieldName = QLatin1String(c.name);
        f.SetFieldTypeEx(TFieldTypeEx::ftLookupID);
        EXPECT_TRUE(f.LookupField);
        EXPECT_EQ(f.LookupTable, QLatin1String(c.table)) << c.name;
        f.SetFieldTypeEx(TFieldTypeEx::ftOriginal);
        EXPECT_TRUE(f.LookupField); // never cleared
    }
    // GetTableFields caches per table, so two calls read once, and FindField ignores case;
    // ResetCache forces a new read. The default FullTableName pattern is the one
    // ApplyFullTableName fills.
    SchemaStub schema;
    schema.tables[QStringLiteral("T")] = {{QStringLiteral("A"), data::FieldType::ftInteger}};
    EXPECT_EQ(schema.GetTableFields(QStringLiteral("T")).Count(), 1);
    EXPECT_NE(schema.GetTableFields(QStringLiteral("T")).FindField(QStringLiteral("a")), nullptr);
    EXPECT_EQ(schema.reads, 1);
    schema.ResetCache();
    schema.GetTableFields(QStringLiteral("T"));
    EXPECT_EQ(schema.reads, 2);
    EXPECT_EQ(schema.FullTableName, QStringLiteral("DB.OWNER.TABLE"));
}

// CreateFmt fills each code's text with the given values in order; the conversions ignore case but
// need the full prefixed name, so "Template" and "String" give -1.
TEST(ErrorsAndNames, MessagesAndConversions)
{
    const EKDBStructError e = EKDBStructError::CreateFmt(10, {QStringLiteral("PRICE"), QStringLiteral("ARTICLES")});
    EXPECT_EQ(e.ErrorCode(), 10);
    EXPECT_EQ(e.message(), QStringLiteral("Can not find field \"PRICE\" in table \"ARTICLES\""));
    struct Code {
        int code;
        const char *text;
    };
    for (const Code &c : {Code{2, "Invalid link index %d"}, Code{3, "Invalid operator index %d"},
                          Code{4, "No such table %s"}, Code{6, "Operator not found: %s"},
                          Code{7, "Can not assign field name to virtual field"}, Code{9, "Can not find section %s"},
                          Code{11, "DatabaseInfo is not specified"}})
        EXPECT_EQ(DBStructErrorText(c.code), QLatin1String(c.text));

    EXPECT_EQ(StrToFieldKind(QStringLiteral("kfkTemplate")), 2);
    EXPECT_EQ(StrToFieldKind(QStringLiteral("KFKTEMPLATE")), 2);
    EXPECT_EQ(StrToFieldKind(QStringLiteral("Template")), -1);
    EXPECT_EQ(FieldTypeExToStr(9), QStringLiteral("ftUM"));
    EXPECT_EQ(StrToFieldTypeEx(QStringLiteral("ftumdivisacalc")), 37);
    EXPECT_EQ(FieldTypeToStr(data::FieldType::ftOraInterval), QStringLiteral("ftOraInterval"));
    EXPECT_EQ(StrToFieldType(QStringLiteral("FTSTRING")), 1);
    EXPECT_EQ(StrToFieldType(QStringLiteral("String")), -1);
    EXPECT_EQ(ValueKindToStr(TValueKind::vkSubQuery), QStringLiteral("vkSubQuery"));
    EXPECT_EQ(StrToValueKind(QStringLiteral("vklist")), 1);
}
