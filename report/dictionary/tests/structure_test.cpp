// The dictionary model: construction, templates, finders, factories, operators,
// conditions and what deleting an item takes with it.
#include "report/dictionary/tests/dictionaryfixture.h"

using namespace dicttest;

namespace {

// Checks the dictionary model TKDBStructure, mostly through the SampleDictionary fixture. The
// areas are the default operators, the template fields built by DoCreateTemplates, finders that
// pick their matching rule by a kind number, AddField reading the schema, and what deleting a
// table, link or operator removes with it. Failures arrive as EKDBStructError with a numeric code.
// errorCode turns that code into a return value, 0 when nothing is thrown, and templateCount gives
// -1 while the template group does not exist yet.
int templateCount(TKCustomDBStructure &d)
{
    TDSFieldGroup *g = d.FieldGroups().Template();
    return g ? g->Count() : -1;
}

// Only EKDBStructError is caught; any other exception propagates and fails the calling test.
int errorCode(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EKDBStructError &e) {
        return e.ErrorCode();
    }
    return 0;
}

} // namespace

TEST(Structure, ANewDictionaryHasTheDefaultsAndTemplatesComeAfterALoad)
{
    TKDBStructure d;
    // A new dictionary holds 70 operators and 70 DefOperators rows in "Name=display text" form. It
    // has no tables, no fields and no template group.
    EXPECT_EQ(d.GetOperatorCount(), 70);
    EXPECT_EQ(d.DefOperators().size(), 70);
    EXPECT_EQ(d.DefOperators().first(), QStringLiteral("Equal=is equal to"));
    EXPECT_EQ(d.GetTableCount(), 0);
    EXPECT_EQ(d.Fields().Count(), 0);
    EXPECT_EQ(templateCount(d), -1);
    // The placeholder field, operator and condition stand in for references that cannot be
    // resolved. The placeholder field has ID 0 and carries operators.
    EXPECT_EQ(d.PlaceholderField().FieldName(), QStringLiteral("Unrecognized field"));
    EXPECT_EQ(d.PlaceholderField().ID, 0);
    EXPECT_GT(d.PlaceholderField().OperatorCount(), 0);
    EXPECT_EQ(d.PlaceholderOperator().DisplayName, QStringLiteral("Unrecognized operator"));
    EXPECT_EQ(d.PlaceholderCondition().DF(), QStringLiteral("Unrecognized condition"));
    EXPECT_EQ(d.OperatorByName(QStringLiteral("InList"))->ValueKind, TValueKind::vkList);
    EXPECT_EQ(d.OperatorByName(QStringLiteral("Between"))->ValFormat, QStringLiteral("and"));

    // DoCreateTemplates builds 79 template fields; the second call adds none, so the count stays
    // 79.
    d.DoCreateTemplates();
    EXPECT_EQ(templateCount(d), 42 + 37);
    d.DoCreateTemplates();
    EXPECT_EQ(templateCount(d), 42 + 37);
    EXPECT_FALSE(d.FieldGroups().Template()->UseInFilter);
    // Kind 0 matches the field name. The group name "_templates" matches "_TEMPLATES" below
    // because group names compare ignoring case.
    TDSField *id = d.FieldByName(0, QStringLiteral("ftID"), QStringLiteral("_templates"));
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->DictionaryProp.KeyField);
    EXPECT_FALSE(id->UseInConditions());
    EXPECT_EQ(id->FieldKind, TKFieldKind::kfkTemplate);
    TDSField *perimeter = d.FieldByName(0, QStringLiteral("ftUMPerimetro"), QStringLiteral("_TEMPLATES"));
    ASSERT_NE(perimeter, nullptr);
    EXPECT_EQ(perimeter->DictionaryProp.FieldTypeEx, TFieldTypeEx::ftUmPerimetro);
    TDSField *label = d.FieldByName(0, QStringLiteral("ftLabelString"), QStringLiteral("_TEMPLATES"));
    EXPECT_EQ(label->EditType(), TDSEditType::etList);
    TDSField *address = d.FieldByName(0, QStringLiteral("ftIndirizzo"), QStringLiteral("_TEMPLATES"));
    EXPECT_EQ(address->FieldSize, 40);
    TDSField *dates = d.FieldByName(0, QStringLiteral("ftDate"), QStringLiteral("_TEMPLATES"));
    EXPECT_EQ(dates->FieldType, data::FieldType::ftDate);
    EXPECT_GE(dates->IndexOfOperator(d.OperatorByName(QStringLiteral("NextMonth"))), 0);

    // ClearStructure keeps all 70 operators and the 79 templates, which are then the only fields.
    d.ClearStructure();
    EXPECT_EQ(d.GetOperatorCount(), 70);
    EXPECT_EQ(templateCount(d), 79);
    EXPECT_EQ(d.Fields().Count(), 79);
}

TEST(Structure, FindersIgnoreCaseAndKnowTheirKinds)
{
    SampleDictionary s;
    TDSField *code = s.addData(s.orders, QStringLiteral("Code"));
    // TableByName kinds: 0 name, 1 alias, 2 "all <name>", 3 "<name> - <alias>", 4 "<name>
    // <alias>", 5 the name prefixed with DefaultDBOwner. All ignore case. Kind 6 finds nothing.
    EXPECT_EQ(s.dict.TableByName(0, QStringLiteral("ORDERS")), s.orders);
    EXPECT_EQ(s.dict.TableByName(1, QStringLiteral("o")), s.orders);
    EXPECT_EQ(s.dict.TableByName(2, QStringLiteral("all ORDERS")), s.orders);
    EXPECT_EQ(s.dict.TableByName(3, QStringLiteral("orders - o")), s.orders);
    EXPECT_EQ(s.dict.TableByName(4, QStringLiteral("Orders O")), s.orders);
    s.dict.DMOptionsRef().DefaultDBOwner = QStringLiteral("dbo");
    EXPECT_EQ(s.dict.TableByName(5, QStringLiteral("DBO.orders")), s.orders);
    EXPECT_EQ(s.dict.TableByName(6, QStringLiteral("Orders")), nullptr);

    QStringList names;
    QList<TDSTable *> objects;
    // With two tables named Orders, kind 0 lists the name once, so the list is Orders and
    // Customers. Kind 3 gives 3 entries, starting with the first Orders. An unknown kind 9 leaves
    // the list empty.
    s.dict.AddTable(QStringLiteral("Orders"), QStringLiteral("Again"));
    s.dict.GetTableNames(0, names, &objects);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Orders"), QStringLiteral("Customers")}));
    s.dict.GetTableNames(3, names, &objects);
    EXPECT_EQ(names.size(), 3);
    EXPECT_EQ(objects.first(), s.orders);
    s.dict.GetTableNames(9, names);
    EXPECT_TRUE(names.isEmpty());

    // FindField kinds: 0 field name, 1 display name, 2 "table.field", 3 the field's SQL compared
    // ignoring case and spaces, so " O . Code" matches. Kind 4 finds nothing.
    EXPECT_EQ(s.dict.FindField(0, QStringLiteral("CODE")), code);
    EXPECT_EQ(s.dict.FindField(1, QStringLiteral("code")), code);
    EXPECT_EQ(s.dict.FindField(2, QStringLiteral("orders.code")), code);
    EXPECT_EQ(s.dict.FindField(3, QStringLiteral(" O . Code")), code);
    EXPECT_EQ(s.dict.FindField(4, QStringLiteral("Code")), nullptr);
    EXPECT_EQ(s.dict.FieldByID(code->ID), code);
    // Code is the only field added so far, so its ID is the highest.
    EXPECT_EQ(s.dict.GetMaxFieldID(), code->ID);
    // FieldByName looks in one group only; a missing group finds nothing.
    EXPECT_EQ(s.dict.FieldByName(0, QStringLiteral("code"), QStringLiteral("Nowhere")), nullptr);
    // A group joins the list empty, so the first lookup in "sales" finds nothing. After
    // group->Add(code) the field is found there and is no longer in RootGroup.
    auto *group = new TDSFieldGroup(&s.dict);
    group->GroupName = QStringLiteral("Sales");
    s.dict.FieldGroups().Add(group);
    EXPECT_EQ(s.dict.FieldByName(0, QStringLiteral("code"), QStringLiteral("sales")), nullptr);
    group->Add(code);
    EXPECT_EQ(s.dict.FieldByName(0, QStringLiteral("code"), QStringLiteral("SALES")), code);
    EXPECT_EQ(s.dict.RootGroup().IndexOf(code), -1);
}

TEST(Structure, AddFieldReadsTheSchemaAndFailsCleanly)
{
    SampleDictionary s;
    // The fixture schema gives "Net Price" float type with Quoted set, and a new field starts in
    // RootGroup.
    TDSField *price = s.addData(s.orders, QStringLiteral("Net Price"));
    EXPECT_TRUE(price->Quoted);
    EXPECT_EQ(price->FieldType, data::FieldType::ftFloat);
    EXPECT_EQ(price->Group(), &s.dict.RootGroup());
    EXPECT_EQ(s.addData(s.orders, QStringLiteral("Picture"))->UseInResult, false);
    EXPECT_TRUE(s.addData(s.orders, QStringLiteral("ID"))->DictionaryProp.KeyField);
    const TDSField *lookup = s.addData(s.customers, QStringLiteral("ID_COLORI"));
    EXPECT_TRUE(lookup->DictionaryProp.LookupField);
    EXPECT_EQ(lookup->DictionaryProp.LookupTable, QStringLiteral("COLORI"));

    const int before = s.dict.Fields().Count();
    // A name the schema lacks throws code 10 with this message, and the field list keeps its
    // count.
    try {
        s.addData(s.orders, QStringLiteral("PRICE"));
        FAIL() << "no error";
    } catch (const EKDBStructError &e) {
        EXPECT_EQ(e.ErrorCode(), 10);
        EXPECT_EQ(e.message(), QStringLiteral("Can not find field \"PRICE\" in table \"Orders\""));
    }
    EXPECT_EQ(s.dict.Fields().Count(), before);

    // With no database info set, AddField and CheckDatabaseInfo both throw code 11, and nothing is
    // added.
    TKDBStructure bare;
    EXPECT_EQ(errorCode([&] { bare.AddField(TKFieldKind::kfkData, QStringLiteral("X"), nullptr, QString()); }), 11);
    EXPECT_EQ(bare.Fields().Count(), 0);
    EXPECT_EQ(errorCode([&] { bare.CheckDatabaseInfo(); }), 11);

    // With the schema not ready, AddField looks nothing up and gives a string field of size 30.
    s.schema.ready = false;
    TDSField *offline = s.addData(s.orders, QStringLiteral("Anything"));
    EXPECT_EQ(offline->FieldType, data::FieldType::ftString);
    EXPECT_EQ(offline->FieldSize, 30);
}

TEST(Structure, DeletingATableTakesItsFieldsLinksAndMainTableRole)
{
    SampleDictionary s;
    s.addData(s.orders, QStringLiteral("Code"));
    TDSField *customerId = s.addData(s.customers, QStringLiteral("ID"));
    // The link is made without an owner. AddLinkByRef registers it in the dictionary and in both
    // tables, and fills the empty Operators list with "=" for the single field pair.
    auto *link = new TDSLink;
    link->Table1 = s.orders;
    link->Table2 = s.customers;
    link->Fields1 << QStringLiteral("ID_CUSTOMER");
    link->Fields2 << QStringLiteral("ID");
    s.dict.AddLinkByRef(link);
    EXPECT_EQ(link->Operators, QStringList{QStringLiteral("=")});
    EXPECT_EQ(s.orders->LinkCount(), 1);
    EXPECT_EQ(s.customers->GetLink(0), link);
    // The alias O in the SQL ties the condition to the orders table.
    auto *cond = new TDSCondition(&s.dict);
    cond->SetSQLExpr(QStringLiteral("O.Code = '@1'"));
    s.dict.Conditions().Add(cond);
    EXPECT_EQ(cond->Tables().Count(), 1);
    s.dict.SetDefaultMainTable(s.orders);
    int changes = 0;
    s.dict.OnChange = [&](QObject *) { ++changes; };

    // DeleteTable takes orders' Code field, every link touching orders (on customers too), the
    // default main table and the condition's reference to the table, and fires OnChange at least
    // twice. Asking for link 0 afterwards throws code 2.
    s.dict.DeleteTable(s.dict.Tables().IndexOf(s.orders));
    EXPECT_GE(changes, 2);
    EXPECT_EQ(s.dict.Fields().Count(), 1);
    EXPECT_EQ(s.dict.Fields().GetField(0), customerId);
    EXPECT_EQ(s.dict.GetLinkCount(), 0);
    EXPECT_EQ(s.customers->LinkCount(), 0);
    EXPECT_EQ(s.dict.DefaultMainTable(), nullptr);
    EXPECT_EQ(cond->Tables().Count(), 0);
    EXPECT_EQ(errorCode([&] { s.dict.GetLink(0); }), 2);
    EXPECT_EQ(errorCode([&] { s.customers->GetLink(0); }), 2);
}

TEST(Structure, LinksLeaveEveryListWhenDeleted)
{
    SampleDictionary s;
    // This link has the dictionary as owner. DeleteLink still removes it from the dictionary and
    // from both tables.
    auto *link = new TDSLink(&s.dict);
    link->Table1 = s.orders;
    link->Table2 = s.customers;
    s.dict.AddLinkByRef(link);
    s.dict.DeleteLink(0);
    EXPECT_EQ(s.dict.GetLinkCount(), 0);
    EXPECT_EQ(s.orders->LinkCount(), 0);
    EXPECT_EQ(s.customers->LinkCount(), 0);
}

TEST(Operators, OptionalPairsComeAndGo)
{
    TKDBStructure d;
    // Leaving Contains out of the optional operators drops both Contains and NotContains, which
    // leaves 68. Turning all of them on appends the pair at 68 and 69.
    d.SetExOperators({TExOperator::xoInList, TExOperator::xoStartsWith, TExOperator::xoBetween});
    EXPECT_EQ(d.OperatorByName(QStringLiteral("Contains")), nullptr);
    EXPECT_EQ(d.OperatorByName(QStringLiteral("NotContains")), nullptr);
    EXPECT_EQ(d.GetOperatorCount(), 68);
    d.SetExOperators(TExOperators::all());
    EXPECT_EQ(d.GetOperatorCount(), 70);
    EXPECT_EQ(d.GetOperator(68)->Name, QStringLiteral("Contains"));
    EXPECT_EQ(d.GetOperator(69)->Name, QStringLiteral("NotContains"));
    EXPECT_EQ(d.GetOperator(69)->DisplayName, QStringLiteral("does not contain"));

    // Names compare ignoring case, and "EqualTo" also finds Equal. The alias itself must match
    // exactly, so "equalto" gives -1.
    EXPECT_EQ(d.IndexOfOperator(QStringLiteral("EqualTo")), 0);
    EXPECT_EQ(d.IndexOfOperator(QStringLiteral("equal")), 0);
    EXPECT_EQ(d.IndexOfOperator(QStringLiteral("EQUAL")), 0);
    EXPECT_EQ(d.IndexOfOperator(QStringLiteral("equalto")), -1);
    // An out-of-range index throws code 3, with the index in the message.
    EXPECT_EQ(errorCode([&] { d.GetOperator(70); }), 3);
    try {
        d.GetOperator(-1);
    } catch (const EKDBStructError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid operator index -1"));
    }

    // SetDefOperators applies "Name=text" rows to the operators, and operators outside the edited
    // rows, like SubQuery, keep their default text. The test expects Today to read "Today" even
    // though a "Today=oggi" row was written at index 50.
    QStringList rows = d.DefOperators();
    rows[0] = QStringLiteral("Equal=uguale");
    rows[50] = QStringLiteral("Today=oggi");
    d.SetDefOperators(rows);
    EXPECT_EQ(d.OperatorByName(QStringLiteral("Equal"))->DisplayName, QStringLiteral("uguale"));
    EXPECT_EQ(d.OperatorByName(QStringLiteral("Today"))->DisplayName, QStringLiteral("Today"));
    EXPECT_EQ(d.OperatorByName(QStringLiteral("SubQuery"))->DisplayName, QStringLiteral("is in Sub Query"));

    // One row, then CompleteDefOperators, refills the list to 70 rows while keeping the custom
    // Equal text. GetDefOperatorText looks names up ignoring case, and ResetDefOperators brings
    // back the default texts.
    d.SetDefOperators({QStringLiteral("Equal=x")});
    d.CompleteDefOperators();
    EXPECT_EQ(d.DefOperators().size(), 70);
    EXPECT_EQ(d.GetDefOperatorText(QStringLiteral("equal")), QStringLiteral("x"));
    d.ResetDefOperators();
    EXPECT_EQ(d.GetDefOperatorText(QStringLiteral("Equal")), QStringLiteral("is equal to"));
}

TEST(Operators, DeletingOneTakesItFromEveryField)
{
    SampleDictionary s;
    TDSField *code = s.addData(s.orders, QStringLiteral("Code"));
    TDSOperator *equal = s.dict.OperatorByName(QStringLiteral("Equal"));
    ASSERT_GE(code->IndexOfOperator(equal), 0);
    ASSERT_GE(s.dict.PlaceholderField().IndexOfOperator(equal), 0);
    // RemoveOperator takes the operator from every field, the placeholder field too. Adding it by
    // name afterwards throws code 6.
    s.dict.RemoveOperator(QStringLiteral("Equal"));
    EXPECT_EQ(code->IndexOfOperator(equal), -1);
    EXPECT_EQ(s.dict.PlaceholderField().IndexOfOperator(equal), -1);
    EXPECT_EQ(errorCode([&] { code->AddOperatorByName(QStringLiteral("Equal")); }), 6);
    code->ClearOperators();
    // The names are split on commas with spaces trimmed, and the repeated NotEqual is added once,
    // giving 2.
    code->AddOperatorsByName(QStringLiteral("NotEqual, IsNull,NotEqual"));
    EXPECT_EQ(code->OperatorCount(), 2);
}

TEST(Conditions, DisplayFormatsAndIdentifiers)
{
    TKDBStructure d;
    TDSCondition none(&d);
    // SetDF makes one value per "@", and each value's Text is the text before its "@". The
    // trailing " days" makes no value, and a format with no "@" makes none. A value's type starts
    // as string.
    none.SetDF(QStringLiteral("no values"));
    EXPECT_EQ(none.Values().Count(), 0);
    TDSCondition two(&d);
    two.SetDF(QStringLiteral("from @ to @ days"));
    ASSERT_EQ(two.Values().Count(), 2);
    EXPECT_EQ(two.Values().Items(0)->Text, QStringLiteral("from "));
    EXPECT_EQ(two.Values().Items(1)->Text, QStringLiteral(" to "));
    EXPECT_EQ(two.Values().Items(1)->FieldType(), data::FieldType::ftString);

    // Add gives a condition with no ID the next ID, 1 here. A preset 7 is kept and raises LastID,
    // so the next one gets 8.
    auto *first = new TDSCondition(&d);
    d.Conditions().Add(first);
    EXPECT_EQ(first->ID, 1);
    auto *seven = new TDSCondition(&d);
    seven->ID = 7;
    d.Conditions().Add(seven);
    EXPECT_EQ(d.Conditions().LastID(), 7);
    auto *next = new TDSCondition(&d);
    d.Conditions().Add(next);
    EXPECT_EQ(next->ID, 8);

    // Render turns @1 and @2 into "?" for the SQLite dialect. The result must be checked with ok()
    // before its text is read.
    next->SetSQLExpr(QStringLiteral("Qty between @1 and @2"));
    auto r = next->Render(data::sqlDialect(data::SqlEngine::SQLite), {1, 4});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->text, QStringLiteral("Qty between ? and ?"));
}

TEST(ObjectList, ClearingTellsChangeThenEmpty)
{
    // Each Add raises OnChange. Clear raises one change, then one empty.
    TKObjectList<TDSValue> list;
    QStringList events;
    list.OnChange = [&](auto *) { events << QStringLiteral("change"); };
    list.OnEmpty = [&](auto *) { events << QStringLiteral("empty"); };
    list.Add(new TDSValue);
    list.Add(new TDSValue);
    EXPECT_EQ(events, (QStringList{QStringLiteral("change"), QStringLiteral("change")}));
    events.clear();
    list.Clear();
    EXPECT_EQ(events, (QStringList{QStringLiteral("change"), QStringLiteral("empty")}));
    auto *kept = new TDSValue;
    list.Add(kept);
    // Delete only unlinks the item, so the test frees it; DeleteAndFree frees it as it removes it.
    list.Delete(0); // not freed
    delete kept;
    list.Add(new TDSValue);
    list.DeleteAndFree(0);
    EXPECT_EQ(list.Count(), 0);
}
