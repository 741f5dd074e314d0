// The dictionary's finders answer from indexes; after every kind of change (fields,
// groups and tables added, deleted, renamed or moved, the lists cleared, a load) they
// must answer exactly what a plain scan of the lists in order answers.
#include "platform/data/stringutils.h"
#include "report/dictionary/dictionarytext.h"
#include "report/dictionary/dictionaryxml.h"
#include "report/dictionary/structure.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks that the dictionary's indexed finders agree, after every kind of edit, with plain scans
// of the lists in order. Model builds a dictionary over a schema that is never ready, so AddField
// queries nothing. It adds templates, three tables, two groups and fields whose names repeat
// across groups, differ only in case and use non-ASCII letters. expectInStep gathers every name,
// alias and ID, turns them into probes in several cases, and compares each finder with scanField,
// scanGroup or scanTable. Each Edit runs on a model whose indexes are already built and on a fresh
// one, and further tests follow operator names, ID allocation and freed templates.
class OfflineSchema : public TKDBInfo {
public:
    bool IsReady() override { return false; }
};

// Names repeat across groups and differ in case only, with letters outside ASCII.
struct Model {
    OfflineSchema schema;
    TKDBStructure d;
    TDSTable *orders, *parts, *lines;
    TDSFieldGroup *sales, *stock;

    Model()
    {
        d.SetDatabaseInfo(&schema);
        d.DoCreateTemplates();
        orders = table(QStringLiteral("Orders"), QStringLiteral("O"));
        parts = table(QStringLiteral("Parts"), QStringLiteral("P"));
        lines = table(QStringLiteral("Order Lines"), QString()); // alias Order_Lines
        sales = group(QStringLiteral("Sales"));
        stock = group(QStringLiteral("Stock"));
        data(orders, "ID", "Id", sales);
        data(orders, "Code", "Code", sales);
        data(parts, "ID", "Part id", stock);
        data(parts, "code", "Code", stock);
        data(lines, "Straße", "STRASSE", sales);
        data(lines, "ÉTAT", "état", stock);
        // The virtual field's name is its SQL expression. AddField returns the field's index in
        // Fields, which is used to give the field a group.
        const int v = d.AddField(TKFieldKind::kfkVirtual, QStringLiteral("O.Code + P.code"), nullptr,
                                 QStringLiteral("Both codes"));
        d.Fields().GetField(v)->SetGroup(sales);
        d.FieldByNameOrCreate(QStringLiteral("Loose"), QStringLiteral("Sales")); // no FieldExpr: named by display
        // ID 100 makes lowercase "code" the highest ID, which DeleteTheHighestId relies on.
        field("code")->ID = 100;
    }
    TDSTable *table(const QString &name, const QString &alias)
    {
        // AddTable returns the table's index, and the name is passed as both arguments.
        TDSTable *t = d.Tables().GetTable(d.AddTable(name, name));
        if (!alias.isEmpty())
            t->SetTableAlias(alias);
        return t;
    }
    TDSFieldGroup *group(const QString &name)
    {
        auto *g = new TDSFieldGroup(&d);
        g->GroupName = name;
        d.FieldGroups().Add(g);
        return g;
    }
    TDSField *data(TDSTable *t, const char *name, const char *display, TDSFieldGroup *g)
    {
        TDSField *f = d.Fields().GetField(
            d.AddField(TKFieldKind::kfkData, QString::fromUtf8(name), t, QString::fromUtf8(display)));
        f->SetGroup(g);
        return f;
    }
    // The field whose name is exactly this.
    TDSField *field(const char *name) const
    {
        for (TDSField *f : d.Fields())
            if (f->FieldName() == QString::fromUtf8(name))
                return f;
        ADD_FAILURE() << "no field " << name;
        return nullptr;
    }
    int indexOf(const char *name) const { return d.Fields().IndexOf(field(name)); }
};

// The finders as the lists in order answer them.
bool matches(const TDSField *f, int kind, const QString &text)
{
    // Kinds 0 to 3 copy the finders' rules. Kind 3 lowercases both sides, then compares ignoring
    // spaces.
    switch (kind) {
    case 0: return f->FieldName().compare(text, Qt::CaseInsensitive) == 0;
    case 1: return f->DisplayName.value().compare(text, Qt::CaseInsensitive) == 0;
    case 2: return f->GetFullName().compare(text, Qt::CaseInsensitive) == 0;
    case 3: return data::SameIgnoringSpaces(text.toLower(), f->GetFieldSQL().toLower());
    default: return false;
    }
}

TDSFieldGroup *scanGroup(const TKDBStructure &d, const QString &name)
{
    // The group list is reached through a non-const accessor, hence the casts. The first group in
    // list order whose name matches ignoring case wins.
    for (int i = 0; i < const_cast<TKDBStructure &>(d).FieldGroups().Count(); ++i) {
        TDSFieldGroup *g = const_cast<TKDBStructure &>(d).FieldGroups().Items(i);
        if (g->GroupName.value().compare(name, Qt::CaseInsensitive) == 0)
            return g;
    }
    return nullptr;
}

TDSField *scanField(const TKDBStructure &d, int kind, const QString &text, const TDSFieldGroup *group, bool inGroup)
{
    // For FieldByName, a group name that matches no group finds nothing, whatever the text.
    if (inGroup && !group)
        return nullptr; // no such group
    // The first match in list order wins, so where names repeat, the earliest field is the
    // expected one.
    for (TDSField *f : d.Fields())
        if ((!inGroup || f->Group() == group) && matches(f, kind, text))
            return f;
    return nullptr;
}

TDSTable *scanTable(const TKDBStructure &d, int kind, const QString &text)
{
    for (TDSTable *t : d.Tables())
        if ((kind == 0 ? t->TableName() : t->TableAlias()).compare(text, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

QStringList variants(const QStringList &names)
{
    // The fixed probes are empty, absent and mixed-case non-ASCII spellings such as "straße"
    // against "STRASSE". They make the index fold case exactly as the scans' compare does.
    QStringList out{QString(), QStringLiteral("absent"), QStringLiteral("straße"), QStringLiteral("STRASSE"),
                    QStringLiteral("état")};
    for (const QString &n : names)
        out << n << n.toUpper() << n.toLower();
    return out;
}

// Every finder the index answers, over every name the model holds in several cases.
void expectInStep(Model &m)
{
    TKDBStructure &d = m.d;
    QStringList fieldTexts, groupNames, tableTexts;
    // These probes sit beside every real ID: 0, a negative value and a large one. The NegativeIds
    // edit makes -1 a real ID.
    QList<int> ids{0, -1, 12345};
    int maxId = 0;
    for (TDSField *f : d.Fields()) {
        // The templates' names are all alike: two of them stand for the rest.
        if (f->FieldKind != TKFieldKind::kfkTemplate || f->FieldName() == QLatin1String("ftString")
            || f->FieldName() == QLatin1String("ftID"))
            fieldTexts << f->FieldName() << f->DisplayName << f->GetFullName() << f->GetFieldSQL();
        ids << f->ID;
        maxId = std::max(maxId, int(f->ID));
    }
    for (TDSFieldGroup *g : d.FieldGroups())
        groupNames << g->GroupName;
    // Duplicate texts are dropped to keep the probe count down; duplicates would give the same
    // answers.
    fieldTexts.removeDuplicates();
    for (TDSTable *t : d.Tables())
        tableTexts << t->TableName() << t->TableAlias();
    const QStringList fieldProbes = variants(fieldTexts), groupProbes = variants(groupNames);

    // maxId starts at 0, so GetMaxFieldID must be 0 when there are no fields or every ID is
    // negative.
    EXPECT_EQ(d.GetMaxFieldID(), maxId);
    int place = 0;
    // IndexOf must return each field's own position, and -1 for the placeholder, which is not in
    // the list.
    for (TDSField *f : d.Fields())
        EXPECT_EQ(d.Fields().IndexOf(f), place++) << f->FieldName().toStdString();
    EXPECT_EQ(d.Fields().IndexOf(&d.PlaceholderField()), -1);
    for (int id : ids) {
        TDSField *expected = nullptr;
        // When two fields share an ID, the first in list order is expected.
        for (TDSField *f : d.Fields())
            if (f->ID == id) {
                expected = f;
                break;
            }
        EXPECT_EQ(d.FieldByID(id), expected) << "ID " << id;
    }
    for (const QString &g : groupProbes)
        EXPECT_EQ(d.FieldGroups().FindGroup(g), scanGroup(d, g)) << "group " << g.toStdString();
    for (const QString &t : variants(tableTexts))
        for (int kind : {0, 1})
            EXPECT_EQ(d.TableByName(kind, t), scanTable(d, kind, t)) << "table kind " << kind << " " << t.toStdString();
    // Every field probe with each of kinds 0 to 3 is also tried against every group probe, so
    // FieldByName is checked in each group.
    for (int kind = 0; kind < 4; ++kind)
        for (const QString &text : fieldProbes) {
            EXPECT_EQ(d.FindField(kind, text), scanField(d, kind, text, nullptr, false))
                << "FindField kind " << kind << " " << text.toStdString();
            for (const QString &g : groupProbes)
                EXPECT_EQ(d.FieldByName(kind, text, g), scanField(d, kind, text, scanGroup(d, g), true))
                    << "FieldByName kind " << kind << " " << text.toStdString() << " in " << g.toStdString();
        }
}

// A named change to a Model. The name is printed by PrintTo and used as the test-name suffix.
struct Edit {
    const char *name;
    std::function<void(Model &)> apply;
};

// gtest calls this to print the parameter in failure messages.
void PrintTo(const Edit &e, std::ostream *os)
{
    *os << e.name;
}

class IndexInStep : public ::testing::TestWithParam<Edit> {};

TEST_P(IndexInStep, FindsWhatAScanFinds)
{
    // Indexes built before the edit are kept in step; those built after it start right.
    {
        // In warm, the first check builds the indexes and the edit must keep them current. In
        // cold, the first lookup after the edit builds them.
        Model warm;
        expectInStep(warm);
        GetParam().apply(warm);
        SCOPED_TRACE("indexes built before the edit");
        expectInStep(warm);
    }
    Model cold;
    GetParam().apply(cold);
    SCOPED_TRACE("indexes built after the edit");
    expectInStep(cold);
}

// The field enters the list before it has an ID, name, table or group, so the indexes must pick up
// each later assignment. Its ID 50 stays below 100.
TDSField *newLooseField(Model &m)
{
    // As the sectioned text reader makes one: in the list first, then filled in.
    auto *f = new TDSField(&m.d);
    m.d.Fields().Add(f);
    f->ID = 50;
    f->FieldExpr = QStringLiteral("Late");
    f->DisplayName = QStringLiteral("late one");
    f->Tables.Add(m.parts);
    m.stock->Add(f);
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, IndexInStep,
    ::testing::Values(
        Edit{"Nothing", [](Model &) {}},
        Edit{"AddField", [](Model &m) { m.data(m.parts, "Qty", "Quantity", m.stock); }},
        Edit{"AddFieldThroughTheList", [](Model &m) { newLooseField(m); }},
        Edit{"DeleteFirstField", [](Model &m) { m.d.DeleteField(0); }},
        Edit{"DeleteMiddleField", [](Model &m) { m.d.DeleteField(m.indexOf("Code")); }},
        Edit{"DeleteLastField", [](Model &m) { m.d.DeleteField(m.d.Fields().Count() - 1); }},
        Edit{"DeleteTheHighestId", [](Model &m) { m.d.DeleteField(m.indexOf("code")); }},
        Edit{"RemoveFromTheList",
             [](Model &m) {
                 // Remove takes the field from the list without freeing it, so the edit deletes
                 // it.
                 TDSField *f = m.field("ÉTAT");
                 m.d.Fields().Remove(f);
                 delete f;
             }},
        Edit{"RenameFieldExpr", [](Model &m) { m.field("Code")->FieldExpr = QStringLiteral("Reference"); }},
        Edit{"RenameOnlyTheCase", [](Model &m) { m.field("Code")->FieldExpr = QStringLiteral("CODE"); }},
        Edit{"SetFieldName", [](Model &m) { m.field("Straße")->SetFieldName(QStringLiteral("Via")); }},
        // The later field takes the earlier one's name: the earlier stays the one found;
        // once the earlier is renamed away, the later is found.
        Edit{"TakeAnEarlierFieldsName", [](Model &m) { m.field("code")->FieldExpr = QStringLiteral("id"); }},
        Edit{"EarlierFieldLeavesTheName",
             [](Model &m) {
                 // Renaming the ID field in stock to "Gone" makes "id" in stock find the later
                 // field. Orders' ID, in sales and earlier in the list, still comes first in an
                 // ungrouped search.
                 TDSField *later = m.field("code");
                 later->FieldExpr = QStringLiteral("id");
                 for (TDSField *f : m.d.Fields())
                     if (f != later && f->Group() == m.stock && f->FieldName() == QLatin1String("ID"))
                         f->FieldExpr = QStringLiteral("Gone");
             }},
        Edit{"DisplayNameCarriesTheName", [](Model &m) { m.field("Loose")->DisplayName = QStringLiteral("Tight"); }},
        Edit{"FieldExprClearedFallsBackToDisplay", [](Model &m) { m.field("ID")->FieldExpr = QString(); }},
        Edit{"DisplayNameOfANamedField", [](Model &m) { m.field("ID")->DisplayName = QStringLiteral("CODE"); }},
        Edit{"NewId", [](Model &m) { m.field("ID")->ID = 77; }},
        Edit{"TwoFieldsShareAnId", [](Model &m) { m.field("Straße")->ID = m.field("ID")->ID; }},
        Edit{"NegativeIds",
             [](Model &m) {
                 // IDs become -1, -2 and so on, so the highest ID left is negative and
                 // GetMaxFieldID must give 0.
                 int id = -1;
                 for (TDSField *f : m.d.Fields())
                     f->ID = id--;
             }},
        Edit{"MoveToAnotherGroup", [](Model &m) { m.field("Code")->SetGroup(m.stock); }},
        Edit{"MoveToTheRootGroup", [](Model &m) { m.field("Code")->SetGroup(&m.d.RootGroup()); }},
        Edit{"GroupLetsGoOfAField", [](Model &m) { m.sales->Delete(0); }},
        Edit{"GroupAddsAField", [](Model &m) { m.stock->Add(m.field("Loose")); }},
        Edit{"MoveToAnotherTable",
             [](Model &m) {
                 // The Tables list is changed directly, with no setter, which changes the field's
                 // full name and SQL.
                 TDSField *f = m.field("Code");
                 f->Tables.Clear();
                 f->Tables.Add(m.parts);
             }},
        Edit{"RenameGroup", [](Model &m) { m.sales->GroupName = QStringLiteral("Selling"); }},
        Edit{"GroupTakesAnEarlierGroupsName", [](Model &m) { m.stock->GroupName = QStringLiteral("SALES"); }},
        Edit{"GroupAddedWithAnExistingName", [](Model &m) { m.group(QStringLiteral("stock")); }},
        Edit{"DeleteGroup", [](Model &m) { m.d.FieldGroups().Delete(m.d.FieldGroups().Count() - 2); }},
        Edit{"FreeGroupOutsideTheList",
             [](Model &m) {
                 // A group that never joined the list holds fields; freeing it lets them go.
                 TDSFieldGroup loose(&m.d);
                 // The loose group shares the name Sales with a listed group, but FieldByName must
                 // still look only at the listed one.
                 loose.GroupName = QStringLiteral("Sales");
                 loose.Add(m.field("Code"));
             }},
        Edit{"RenameTable", [](Model &m) { m.orders->SetTableName(QStringLiteral("Purchases")); }},
        Edit{"ChangeAlias", [](Model &m) { m.parts->SetTableAlias(QStringLiteral("PP")); }},
        Edit{"TableTakesAnEarlierAlias", [](Model &m) { m.lines->SetTableAlias(QStringLiteral("o")); }},
        Edit{"DeleteTable", [](Model &m) { m.d.DeleteTable(0); }},
        Edit{"ClearTables", [](Model &m) { m.d.ClearTables(); }},
        Edit{"ClearStructure", [](Model &m) { m.d.ClearStructure(); }},
        Edit{"LoadXml", [](Model &m) { ASSERT_TRUE(ReadDictionaryXml(m.d, WriteDictionaryXml(m.d))); }},
        Edit{"LoadText",
             [](Model &m) {
                 // The text written from the dictionary is read back into the same dictionary.
                 QStringList text;
                 WriteToText(m.d, text);
                 ReadFromText(m.d, text);
             }},
        Edit{"LoadIntoACopy",
             [](Model &m) {
                 // other gets one more field before AssignTo copies its dictionary into m.d, whose
                 // indexes must then match the copied content.
                 Model other;
                 other.data(other.lines, "Extra", "Extra", other.sales);
                 other.d.AssignTo(m.d);
             }}),
    [](const auto &row) { return std::string(row.param.name); });

// Operator names are plain texts that readers and callers assign: the finder must see
// every assignment, in place or of a new text.
TEST(OperatorNames, FinderFollowsEveryChangeOfTheList)
{
    TKDBStructure d;
    auto scan = [&](const QString &name) {
        // IndexOfOperator also finds Equal for the exact text "EqualTo", so the scan maps it the
        // same way.
        const QString wanted = name == QLatin1String("EqualTo") ? QStringLiteral("Equal") : name;
        for (int i = 0; i < d.GetOperatorCount(); ++i)
            if (d.GetOperator(i)->Name.compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    auto expectInStep = [&](const char *step) {
        // The probes are every operator name as given and in upper case, plus the alias, an absent
        // name and an empty one.
        QStringList probes{QStringLiteral("EqualTo"), QStringLiteral("absent"), QString()};
        for (int i = 0; i < d.GetOperatorCount(); ++i)
            probes << d.GetOperator(i)->Name << d.GetOperator(i)->Name.toUpper();
        for (const QString &p : probes)
            EXPECT_EQ(d.IndexOfOperator(p), scan(p)) << step << ": " << p.toStdString();
    };
    expectInStep("defaults");
    d.GetOperator(3)->Name = QStringLiteral("Renamed");
    expectInStep("a new text");
    // The name is changed in place through a reference, with no setter, and the finder must still
    // see the new text.
    d.GetOperator(4)->Name[0] = u'X';
    expectInStep("changed in place");
    // Operator 5 takes operator 0's name in lower case, so a search for that name must still give
    // index 0.
    d.GetOperator(5)->Name = d.GetOperator(0)->Name.toLower();
    expectInStep("a later one takes an earlier name");
    // Once operator 0's name no longer matches, the same search must give 5.
    d.GetOperator(0)->Name.append(u'!');
    expectInStep("the earlier one leaves it");
    d.OperatorByNameOrCreate(QStringLiteral("Brand new"));
    expectInStep("created");
    d.DeleteOperator(1);
    expectInStep("deleted");
    // A second operator named "renamed" is added; the earlier "Renamed" at index 3 must stay the
    // one found.
    d.AddOperator(false, QStringLiteral("renamed"), {}, {}, {}, {});
    expectInStep("a second of a name");
    d.ClearStructure();
    expectInStep("cleared");
}

TEST(FieldIds, NextIdIsOneAboveTheHighestLeft)
{
    OfflineSchema schema;
    TKDBStructure d;
    d.SetDatabaseInfo(&schema);
    auto add = [&](const char *name) {
        return d.Fields().GetField(d.AddField(TKFieldKind::kfkData, QString::fromLatin1(name), nullptr, {}));
    };
    EXPECT_EQ(d.GetMaxFieldID(), 0);
    // IDs count up from 1: a, b and c get 1, 2 and 3.
    EXPECT_EQ(add("a")->ID, 1);
    EXPECT_EQ(add("b")->ID, 2);
    EXPECT_EQ(add("c")->ID, 3);
    // Index 2 is c, with ID 3. Deleting it leaves a highest ID of 2, so d gets 3.
    d.DeleteField(2); // the highest goes: its ID comes back
    EXPECT_EQ(d.GetMaxFieldID(), 2);
    EXPECT_EQ(add("d")->ID, 3);
    // Index 0 is a, with ID 1. b (2) and d (3) remain, so e gets 4.
    d.DeleteField(0); // a lower one goes: the highest stays
    EXPECT_EQ(add("e")->ID, 4);
    // Index 0 is now b; setting it to 40 makes the next ID 41.
    d.Fields().GetField(0)->ID = 40; // set by hand, as a reader does
    EXPECT_EQ(add("f")->ID, 41);
    // With every field deleted the highest ID is 0, so g gets 1 again.
    while (d.Fields().Count() > 0)
        d.DeleteField(0);
    EXPECT_EQ(d.GetMaxFieldID(), 0);
    EXPECT_EQ(add("g")->ID, 1);
}

TEST(FieldTemplates, FreedTemplateIsForgottenByItsUsers)
{
    OfflineSchema schema;
    TKDBStructure d;
    d.SetDatabaseInfo(&schema);
    d.DoCreateTemplates();
    TDSField *templ = d.FieldByName(0, QStringLiteral("ftInteger"), TemplatesGroupName());
    TDSField *other = d.FieldByName(0, QStringLiteral("ftString"), TemplatesGroupName());
    ASSERT_NE(templ, nullptr);
    TDSField *a = d.Fields().GetField(d.AddField(TKFieldKind::kfkData, QStringLiteral("A"), nullptr, {}));
    TDSField *b = d.Fields().GetField(d.AddField(TKFieldKind::kfkData, QStringLiteral("B"), nullptr, {}));
    // b switches to other, so when templ is deleted, a is its only user.
    a->SetTemplate(templ);
    b->SetTemplate(templ);
    b->SetTemplate(other); // b no longer uses templ
    d.DeleteField(d.Fields().IndexOf(b));
    d.DeleteField(d.Fields().IndexOf(templ));
    // Deleting a template clears Template() on every field still using it.
    EXPECT_EQ(a->Template(), nullptr);
    {
        // A field outside the list that uses a template is told too.
        TDSField loose(&d);
        loose.SetTemplate(other);
        d.DeleteField(d.Fields().IndexOf(other));
        EXPECT_EQ(loose.Template(), nullptr);
    }
    // A is still found by name after the templates are deleted.
    EXPECT_EQ(d.FindField(0, QStringLiteral("A")), a);
}

} // namespace
