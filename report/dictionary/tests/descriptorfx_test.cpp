// Description formulas: parsing against a field group, describing a record, the group
// found with and without its owner prefix, and formulas chosen per key.
#include "platform/data/memtable.h"
#include "report/dictionary/datalayerinterfaces.h"
#include "report/dictionary/descriptorfx.h"
#include "report/dictionary/tests/dictionaryfixture.h"
#include "report/dictionary/tests/treefixture.h"
#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

namespace {

// A dictionary with the group Materials (Code, Name) and the group "dbo.Glass" (Code).
struct Materials {
    dicttest::SampleDictionary s;
    data::MemTable table;

    Materials()
    {
        s.schema.tables[QStringLiteral("Orders")].append({QStringLiteral("Name"), data::FieldType::ftString, 30});
        // Materials is the group the descriptors bind to; its DescriptionFx "[%Code]" is what
        // GroupFx reports and what a key with no stored formula falls back to.
        auto *group = new TDSFieldGroup(&s.dict);
        group->GroupName = QStringLiteral("Materials");
        group->DescriptionFx = QStringLiteral("[%Code]");
        s.dict.FieldGroups().Add(group);
        // The group holds only Code and Name, so a formula naming any other field, such as
        // Picture, fails with peNoField, and SetDbFieldFx("Kind") warns.
        group->Add(s.addData(s.orders, QStringLiteral("Code")));
        group->Add(s.addData(s.orders, QStringLiteral("Name")));
        // The owner prefix "dbo." is part of this group's stored name, which lets the lookup test
        // tell a name stored with the prefix from one where the prefix is dropped.
        auto *glass = new TDSFieldGroup(&s.dict);
        glass->GroupName = QStringLiteral("dbo.Glass");
        s.dict.FieldGroups().Add(glass);
        glass->Add(s.addData(s.customers, QStringLiteral("ID")));

        // One row, Code A1, Name Glass, Kind 2: the descriptions are built from these values, and
        // Kind 2 picks formula key 2 in the bound-dictionary test.
        table.addFieldDef(QStringLiteral("Code"), data::FieldType::ftString, 10);
        table.addFieldDef(QStringLiteral("Name"), data::FieldType::ftString, 30);
        table.addFieldDef(QStringLiteral("Kind"), data::FieldType::ftInteger);
        table.createDataSet();
        table.append();
        table.fieldByName(QStringLiteral("Code")).setAsString(QStringLiteral("A1"));
        table.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Glass"));
        table.fieldByName(QStringLiteral("Kind")).setAsInteger(2);
        table.post();
    }
    // The dictionary is set before the group name, so the name is resolved against it at once; a
    // name set without a dictionary is kept as given until one arrives.
    void bind(TDescriptorFx &d)
    {
        d.SetDbStruct(&s.dict);
        d.SetDbGroupName(QStringLiteral("Materials"));
        d.SetDataSet(&table);
    }
};

// One parse row; ok and error give the expected result, and canonical is GetFormulaText after the
// second, non-checking parse.
struct ParseCase {
    const char *name;
    const char *formula;
    bool ok;
    TParsingError error;
    const char *canonical; // the tokens parsed, also after an error
};

// gtest prints a parameter through this overload, found by argument-dependent lookup, so failure
// messages show the row name instead of raw bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class DescriptorParse : public ::testing::TestWithParam<ParseCase> {};

// Each formula is parsed twice, first as a check and then for real; both calls must agree and
// report the same error, which is why a failing row expects two entries.
TEST_P(DescriptorParse, ErrorsAndCanonicalText)
{
    const ParseCase &c = GetParam();
    Materials m;
    TDescriptorFx d;
    m.bind(d);
    QList<TParsingError> errors;
    // The handler also checks that the sender is this descriptor and that the formula text arrives
    // unchanged.
    d.OnErrorParsing = [&](QObject *sender, const QString &fx, TParsingError e) {
        EXPECT_EQ(sender, &d);
        EXPECT_EQ(fx, QString::fromLatin1(c.formula));
        errors << e;
    };
    EXPECT_EQ(d.Parse(QString::fromLatin1(c.formula), true), c.ok);
    EXPECT_TRUE(d.Tokens().empty()); // a check adds nothing
    EXPECT_EQ(d.Parse(QString::fromLatin1(c.formula), false), c.ok);
    EXPECT_EQ(d.GetFormulaText(), QString::fromLatin1(c.canonical));
    if (c.ok)
        EXPECT_TRUE(errors.isEmpty());
    else
        EXPECT_EQ(errors, (QList<TParsingError>{c.error, c.error}));
}

// The rows show the parse rules: tokens are rejoined with one blank, text outside brackets is
// dropped, field names take the dictionary's case ("CODE" to "Code"), a literal runs to its first
// "]", and tokens read before an error stay ("[$a] []" keeps "[$a]").
INSTANTIATE_TEST_SUITE_P(
    Formulas, DescriptorParse,
    ::testing::Values(
        ParseCase{"FieldsAndLiteral", "[%Code] [$-] [%Name]", true, {}, "[%Code] [$-] [%Name]"},
        ParseCase{"LeadingTextSkipped", "Code: [%Code]", true, {}, "[%Code]"},
        ParseCase{"TokensNeedNoBlank", "[%Code][$x]", true, {}, "[%Code] [$x]"},
        ParseCase{"LiteralMayHoldOpenTag", "[$a[b]", true, {}, "[$a[b]"},
        ParseCase{"FieldNameIgnoresCase", "[%CODE]", true, {}, "[%Code]"},
        ParseCase{"TrailingBlank", "[%Code] ", false, TParsingError::peOpenTag, "[%Code]"},
        ParseCase{"NoCloseTag", "[%Code", false, TParsingError::peCloseTag, ""},
        ParseCase{"CloseBeforeOpen", "x] [%Code]", false, TParsingError::peCloseTag, ""},
        ParseCase{"UnknownKind", "[#x]", false, TParsingError::peContent, ""},
        ParseCase{"EmptyFieldValue", "[%]", false, TParsingError::peEmptyValue, ""},
        ParseCase{"EmptyBrackets", "[$a] []", false, TParsingError::peEmptyValue, "[$a]"},
        ParseCase{"FieldNotInGroup", "[%Code] [%Picture]", false, TParsingError::peNoField, "[%Code]"}),
    [](const auto &row) { return std::string(row.param.name); });

// A missing dictionary, group or text makes Parse return false without calling OnErrorParsing;
// errors stays zero until a real parse succeeds.
TEST(Descriptor, ParseNeedsDictionaryGroupAndText)
{
    Materials m;
    TDescriptorFx d;
    int errors = 0;
    d.OnErrorParsing = [&](QObject *, const QString &, TParsingError) { ++errors; };
    EXPECT_FALSE(d.Parse(QStringLiteral("[$x]"), false)); // no dictionary
    d.SetDbStruct(&m.s.dict);
    EXPECT_FALSE(d.Parse(QStringLiteral("[$x]"), false)); // no group
    d.SetDbGroupName(QStringLiteral("Materials"));
    EXPECT_FALSE(d.Parse(QString(), false));
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(d.Parse(QStringLiteral("[$x]"), false));
}

// Tokens are joined by blanks; when Name is cleared the result is "A1 - ", so the blank before the
// empty field stays.
TEST(Descriptor, DescriptionJoinsTokensAndKeepsTheBlankBeforeANullField)
{
    Materials m;
    TDescriptorFx d;
    m.bind(d);
    ASSERT_TRUE(d.SetFormula(QStringLiteral("[%Code] [$-] [%Name]"), false));
    EXPECT_EQ(d.GetDescription(), QStringLiteral("A1 - Glass"));
    m.table.edit();
    m.table.fieldByName(QStringLiteral("Name")).clear();
    m.table.post();
    EXPECT_EQ(d.GetDescription(), QStringLiteral("A1 - "));

    // A field the dataset lacks shows its own source; a closed dataset shows nothing.
    data::MemTable other;
    other.addFieldDef(QStringLiteral("Name"), data::FieldType::ftString, 10);
    other.createDataSet();
    // This table has no Code field and no row, so the Code token prints its own source "[%Code]"
    // and the empty Name adds nothing after the blank.
    d.SetDataSet(&other);
    EXPECT_EQ(d.GetDescription(), QStringLiteral("[%Code] - "));
    other.close();
    // With the dataset closed, the field tokens give nothing, and the result "- " has no blank
    // standing for the empty leading Code.
    EXPECT_EQ(d.GetDescription(), QStringLiteral("- "));
}

// Rows map a given name to the stored one: "dbo.Materials" drops its prefix, "materials" is kept
// in its own case yet still finds the group, and "dbo.Glass" matches as stored.
TEST(Descriptor, GroupFoundAsNamedOrWithoutTheOwnerPrefix)
{
    struct Case {
        const char *given;
        const char *stored;
    };
    const Case cases[] = {{"dbo.Materials", "Materials"}, {"materials", "materials"}, {"dbo.Glass", "dbo.Glass"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        Materials m;
        TDescriptorFx d;
        d.SetDbStruct(&m.s.dict);
        d.SetDbGroupName(QString::fromLatin1(c.given));
        EXPECT_EQ(d.DbGroupName(), QString::fromLatin1(c.stored));
        ASSERT_NE(d.Group(), nullptr);
        // The check formula names a field that only the found group holds, so a successful parse
        // shows the right group was picked.
        EXPECT_TRUE(d.Parse(d.Group()->GroupName == QLatin1String("Materials") ? QStringLiteral("[%Code]")
                                                                               : QStringLiteral("[%ID]"),
                            true));
    }
    // Unknown names change nothing: "Glass" (only "dbo.Glass" exists; no prefix is
    // added) and a name of no group at all.
    Materials m;
    TDescriptorFx d;
    d.SetDbStruct(&m.s.dict);
    d.SetDbGroupName(QStringLiteral("Materials"));
    // Neither name matches a group, so both calls leave "Materials" in place.
    d.SetDbGroupName(QStringLiteral("Glass"));
    d.SetDbGroupName(QStringLiteral("Nowhere"));
    EXPECT_EQ(d.DbGroupName(), QStringLiteral("Materials"));
    // Without a dictionary the name is kept as given and resolved once one is set.
    TDescriptorFx late;
    late.SetDbGroupName(QStringLiteral("dbo.Materials"));
    EXPECT_EQ(late.DbGroupName(), QStringLiteral("dbo.Materials"));
    late.SetDbStruct(&m.s.dict);
    EXPECT_EQ(late.DbGroupName(), QStringLiteral("Materials"));
}

// SetDefaultFx takes "[%Name]" but rejects "[%Nope]" and keeps the previous value; in neither case
// does the description leave the main formula "[%Code]".
TEST(Descriptor, DefaultFormulaIsCheckedAndLeavesTheDescription)
{
    Materials m;
    TDescriptorFx d;
    m.bind(d);
    d.SetFormula(QStringLiteral("[%Code]"), false);
    d.SetDefaultFx(QStringLiteral("[%Name]"));
    EXPECT_EQ(d.DefaultFx(), QStringLiteral("[%Name]"));
    EXPECT_EQ(d.GetDescription(), QStringLiteral("A1"));
    d.SetDefaultFx(QStringLiteral("[%Nope]"));
    EXPECT_EQ(d.DefaultFx(), QStringLiteral("[%Name]"));
    // An unchanged formula is not parsed again unless forced.
    EXPECT_FALSE(d.SetFormula(QStringLiteral("[%Code]"), false));
    EXPECT_TRUE(d.SetFormula(QStringLiteral("[%Code]"), true));
}

// Field names are matched without case, so "code" passes silently; "Kind" is outside the group and
// raises one warning, yet is still stored.
TEST(Descriptor, UnknownDbFieldFxWarnsAndIsKept)
{
    Materials m;
    TDescriptorFx d;
    m.bind(d);
    testsupport::ScriptedPrompts prompts;
    d.SetDbFieldFx(QStringLiteral("code"));
    EXPECT_TRUE(prompts.messages().isEmpty());
    d.SetDbFieldFx(QStringLiteral("Kind"));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("TXDescriptor"));
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("Invalid Field Name: Materials.Kind"));
    EXPECT_EQ(prompts.messages()[0].kind, sys::PromptKind::Warning);
    EXPECT_EQ(d.DbFieldFx(), QStringLiteral("Kind"));
}

// A dictionary bound to a database: a description table of formulas per key.
class BoundDictionary : public TKDBStructure, public virtual data::IInterface {
public:
    bool QueryInterface(const QUuid &iid, void **out) override
    {
        if (iid != IXDictionary::iid())
            return false;
        *out = this; // only asked whether it is offered
        return true;
    }
    // It answers "key=formula" lines for group Materials and subgroup 4; listReads lets the test
    // see when the list is read again.
    void GetDescriptionFxList(QStringList &list, const QString &group, int subgroup) override
    {
        ++listReads;
        EXPECT_EQ(group, QStringLiteral("Materials"));
        EXPECT_EQ(subgroup, 4);
        list << QStringLiteral("1=[%Code]") << QStringLiteral("2=[%Name] [$(][%Code][$)]");
    }
    // The direct form stores "[%Name]" for key 2 and an empty formula for every other key.
    void GetDescriptionFx(const QVariant &key, const QString &, QString &formula, int) override
    {
        ++directReads;
        formula = key.toInt() == 2 ? QStringLiteral("[%Name]") : QString();
    }
    int listReads = 0;
    int directReads = 0;
};

// The Materials group and its fields are copied into the bound dictionary, so its formulas can
// name Code and Name.
TEST(Descriptor, FormulaChosenPerKeyFromTheDescriptionTable)
{
    testsupport::ScriptedPrompts prompts;
    Materials m;
    BoundDictionary dict;
    dict.SetDatabaseInfo(&m.s.schema);
    for (TDSFieldGroup *g : m.s.dict.FieldGroups())
        if (g->GroupName == QLatin1String("Materials")) {
            auto *copy = new TDSFieldGroup(&dict);
            copy->GroupName = g->GroupName;
            copy->DescriptionFx = g->DescriptionFx;
            dict.FieldGroups().Add(copy);
            for (TDSField *f : *g) {
                // Each copied field has no source and no table; only its name is carried over from
                // the original.
                TDSField *own = dict.Fields().GetField(dict.AddField(TKFieldKind::kfkData, QString(), nullptr,
                                                                     f->FieldName()));
                copy->Add(own);
            }
        }
    TDescriptorFx d;
    d.SetDbGroupName(QStringLiteral("Materials"));
    d.SetDbStruct(&dict);
    ASSERT_EQ(d.Mode(), TDescriptorFx::SourceMode::BoundDictionary);
    EXPECT_EQ(d.GroupFx(), QStringLiteral("[%Code]"));
    d.SetSubGroup(4);
    d.SetDataSet(&m.table);
    d.SetDefaultFx(QStringLiteral("[$none]"));

    // Key 2 maps to "[%Name] [$(][%Code][$)]", giving Name, "(", Code, ")" joined by blanks:
    // "Glass ( A1 )".
    EXPECT_EQ(d.GetDescriptionForKey(2), QStringLiteral("Glass ( A1 )"));
    EXPECT_EQ(d.GetDescriptionForKey(2), QStringLiteral("Glass ( A1 )"));
    EXPECT_EQ(dict.listReads, 1); // the same key reads nothing again
    // Key 7 is not in the list and a null key matches nothing, so both fall back to the default
    // "[$none]"; a new key reads the list again, which makes two reads.
    EXPECT_EQ(d.GetDescriptionForKey(7), QStringLiteral("none"));
    EXPECT_EQ(d.GetDescriptionForKey(QVariant::fromValue(nullptr)), QStringLiteral("none"));
    EXPECT_EQ(dict.listReads, 2);

    // The dataset's field picks the formula on a refresh; the direct form asks per key.
    d.SetDbFieldFx(QStringLiteral("Kind"));
    // The notifications with 0 and then 1 switch Suspended on and then off again.
    d.DataSetNotify(&m.table, 0);
    EXPECT_TRUE(d.Suspended());
    d.DataSetNotify(&m.table, 1);
    EXPECT_FALSE(d.Suspended());
    EXPECT_EQ(d.GetDescription(), QStringLiteral("Glass ( A1 )"));
    // Kind is still 2, the key used last, so the refresh makes no direct read.
    d.Refresh(true);
    EXPECT_EQ(dict.directReads, 0); // key 2 is the last key
    m.table.edit();
    m.table.fieldByName(QStringLiteral("Kind")).setAsInteger(1);
    m.table.post();
    // Kind 1 is a new key, so the refresh asks for it directly; the empty answer leaves the group
    // formula "[%Code]", giving "A1".
    d.Refresh(true);
    EXPECT_EQ(dict.directReads, 1);
    EXPECT_EQ(d.GetDescription(), QStringLiteral("A1")); // none stored: the group formula
}

// A dataset that keeps descriptors.
class Host : public data::MemTable, public IXDescriptorHost {
public:
    bool QueryInterface(const QUuid &iid, void **out) override
    {
        if (iid != IXDescriptorHost::iid())
            return false;
        *out = static_cast<IXDescriptorHost *>(this);
        return true;
    }
    int AddDescriptor(TDescriptorFx *d) override { return list.Add(d); }
    int RemoveDescriptor(TDescriptorFx *d) override { return list.Remove(d); }
    TDescriptorFxList *GetDescriptors() override { return &list; }
    TDescriptorFxList list;
};

// Calling Loaded twice still registers the descriptor once, and destroying the descriptor takes it
// off the host's list.
TEST(Descriptor, RegistersWithItsHostAndLeavesIt)
{
    Host host;
    {
        TDescriptorFx d;
        d.SetDataSet(&host);
        d.Loaded();
        d.Loaded();
        ASSERT_EQ(host.list.Count(), 1);
        EXPECT_EQ(host.list.Items(0), &d);
    }
    EXPECT_EQ(host.list.Count(), 0);
}

} // namespace
