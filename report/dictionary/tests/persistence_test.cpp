// Saving and loading the dictionary in each form: round trips, the versions of the
// sectioned text, damaged input, the resource script, the generated source and the
// dispatch by StoreMode.
#include "platform/data/stringutils.h"
#include "report/dictionary/dictionaryfiles.h"
#include "report/dictionary/dictionaryresource.h"
#include "report/dictionary/dictionarysource.h"
#include "report/dictionary/dictionarytext.h"
#include "report/dictionary/dictionaryxml.h"
#include "report/dictionary/valueeditors.h"
#include "report/dictionary/tests/dictionaryfixture.h"
#include "testsupport/scriptedprompts.h"
#include "testsupport/testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace dicttest;

namespace {

// A dictionary with every kind of item: tables with an alias of their own, links,
// groups, template/data/virtual fields, each kind of value editor, multi-line SQL.
void fillRich(TKCustomDBStructure &d, TKDBInfo &schema)
{
    // The schema is set before templates are made and tables added; every caller in this file
    // passes a PermissiveSchema.
    d.SetDatabaseInfo(&schema);
    // Creates the template fields, among them ftUmLunghezza, which the Colour field takes as its
    // template below.
    d.DoCreateTemplates();
    // A field offered for conditions holds operators: the sectioned text reads one
    // without them as not offered.
    for (TDSField *t : *d.FieldGroups().Template())
        if (t->OperatorCount() == 0)
            t->SetUseInConditions(false);
    // AddTable returns an index and GetTable turns it into the table. The display name holds
    // double quotes, so each form's quoting of them is exercised. The alias O is set by hand,
    // unlike the second table's.
    TDSTable *orders = d.Tables().GetTable(d.AddTable(QStringLiteral("Orders"), QStringLiteral("All \"orders\"")));
    orders->SetTableAlias(QStringLiteral("O"));
    orders->Hints = QStringLiteral("NOLOCK");
    orders->SetDsgnPosText(QStringLiteral("1,2,3,4"));
    // A name with a space and no alias set; after a round trip through the sectioned text its
    // alias reads Order_Lines.
    TDSTable *lines = d.Tables().GetTable(d.AddTable(QStringLiteral("Order Lines"), QStringLiteral("Lines")));
    // A link on two column pairs, ID to ID_ORDER and Year to Year, so a form that writes one
    // operator per pair writes two.
    auto *link = new TDSLink(&d);
    link->Table1 = orders;
    link->Table2 = lines;
    link->Fields1 << QStringLiteral("ID") << QStringLiteral("Year");
    link->Fields2 << QStringLiteral("ID_ORDER") << QStringLiteral("Year");
    link->LinkType = TDSLinkType::ltOuterLeft;
    d.AddLinkByRef(link);
    // The default main table is written by name and checked after reading.
    d.SetDefaultMainTable(orders);

    // A group whose description formula and lookup filter both carry single quotes.
    auto *sales = new TDSFieldGroup(&d);
    sales->GroupName = QStringLiteral("Sales");
    sales->DescriptionFx = QStringLiteral("[Code] + ' x'");
    sales->LookupFilter = QStringLiteral("Active = 'Y'");
    d.FieldGroups().Add(sales);

    // Adds a data field on table t whose expression and display name are both name, and returns
    // the field.
    auto data = [&](TDSTable *t, const QString &name) {
        return d.Fields().GetField(d.AddField(TKFieldKind::kfkData, name, t, name));
    };
    TDSField *code = data(orders, QStringLiteral("Code"));
    // A text editor with a quote in its default value and semicolons in its mask, both of which
    // must come back from every form.
    code->SetEditType(TDSEditType::etEdit);
    auto *text = static_cast<TDSTextEditor *>(code->ValueEditor());
    text->DefaultValue = QStringLiteral("A'1");
    text->EditMask = QStringLiteral("!>LL;1;_");
    text->ValueType = 2;
    text->UseFormattedValue = true;
    text->SetAutoUpperCase(true);
    sales->Add(code);
    TDSField *state = data(orders, QStringLiteral("State"));
    // A list editor whose first item holds a comma and a space, so items must not be split at that
    // comma.
    state->SetEditType(TDSEditType::etList);
    static_cast<TDSListEditor *>(state->ValueEditor())->Items << QStringLiteral("Open, new") << QStringLiteral("Closed");
    static_cast<TDSListEditor *>(state->ValueEditor())->Values << QStringLiteral("O") << QStringLiteral("C");
    sales->Add(state);
    TDSField *customer = data(lines, QStringLiteral("Customer"));
    customer->SetEditType(TDSEditType::etSQL);
    // Four lines of SQL: an empty one, one that begins with a bracket like a section header, and
    // one with leading spaces. The round trip checks that all four come back.
    static_cast<TDSSQLEditor *>(customer->ValueEditor())->SQL
        << QStringLiteral("select ID, Name") << QString() << QStringLiteral("[from] Customers") << QStringLiteral("  where Active = 1");
    sales->Add(customer);
    TDSField *custom = data(lines, QStringLiteral("Colour"));
    custom->SetEditType(TDSEditType::etCustom);
    static_cast<TDSCustomEditor *>(custom->ValueEditor())->CustomData << QStringLiteral("palette=web");
    // The Colour field takes a template found by name in the template group; after reading, its
    // template's name is checked.
    custom->SetTemplate(d.FieldByName(0, QStringLiteral("ftUmLunghezza"), QStringLiteral("_TEMPLATES")));
    sales->Add(custom);
    // A virtual field with no table whose expression names O.Net, placed in the Sales group.
    TDSField *gross = d.Fields().GetField(
        d.AddField(TKFieldKind::kfkVirtual, QStringLiteral("O.Net * 1.2"), nullptr, QStringLiteral("Gross")));
    sales->Add(gross);
    // Left out of every group, so it stays in the root group: the sectioned text keeps it and the
    // XML form drops it.
    data(orders, QStringLiteral("OnlyInRoot"));

    // A condition with two placeholders. The value at index 1 is typed integer, so the round trip
    // must keep value types.
    auto *cond = new TDSCondition(&d);
    cond->SetDF(QStringLiteral("Year from @ to @"));
    cond->SetSQLExpr(QStringLiteral("O.Year between @1 and @2"));
    cond->Values().Items(1)->SetFieldType(data::FieldType::ftInteger);
    d.Conditions().Add(cond);
}

// A schema that reports itself not ready; tests set it as the database info of the dictionaries
// they fill and read.
class PermissiveSchema : public TKDBInfo {
public:
    bool IsReady() override { return false; }
};

// Writes the sectioned text and joins it with newlines, giving one string to compare whole.
QString text(const TKCustomDBStructure &d)
{
    QStringList lines;
    WriteToText(d, lines);
    return lines.join(u'\n');
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const QString &a, const QString &b)
{
    // Walks to the end of the longer list of lines. value() gives an empty string past the end, so
    // an extra empty last line compares as equal while any other extra line is reported.
    const QStringList x = a.split(u'\n'), y = b.split(u'\n');
    for (int i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            return QStringLiteral("line %1: '%2' / '%3' after %4").arg(i + 1).arg(x.value(i), y.value(i), x.mid(std::max(0, i - 20), 20).join(u'|')).toStdString();
    // Tests compare against this word, so a mismatch prints the report as the failing value.
    return "same";
}

} // namespace

// Writes a dictionary holding every kind of item, reads it into a fresh one and requires the same
// text again. It then spot-checks items the text could lose.
TEST(SectionedText, RoundTripKeepsEverythingAndSqlWhole)
{
    PermissiveSchema schema;
    TKDBStructure a;
    fillRich(a, schema);
    QStringList lines;
    WriteToText(a, lines);
    // The text opens with the Main section and version 3.5, which decides how a reader takes the
    // later keys.
    EXPECT_EQ(lines.first(), QStringLiteral("[Main]"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Version=3.5"));

    TKDBStructure b;
    b.SetDatabaseInfo(&schema);
    // Counts change notifications: one read must raise exactly one, not one per item.
    int changes = 0;
    b.OnChange = [&](QObject *) { ++changes; };
    ReadFromText(b, lines);
    EXPECT_EQ(changes, 1);
    // Writing what was read gives back the exact lines.
    EXPECT_EQ(firstDifference(text(b), lines.join(u'\n')), "same");
    TDSField *customer = b.FindField(0, QStringLiteral("Customer"));
    ASSERT_NE(customer, nullptr);
    // The editor's SQL comes back as the same four lines, the empty one and the leading spaces
    // included.
    EXPECT_EQ(static_cast<TDSSQLEditor *>(customer->ValueEditor())->SQL,
              (QStringList{QStringLiteral("select ID, Name"), QString(), QStringLiteral("[from] Customers"),
                           QStringLiteral("  where Active = 1")}));
    EXPECT_EQ(b.GetLinkCount(), 1);
    // The second table was given no alias; it reads back with its name, the space turned into an
    // underscore.
    EXPECT_EQ(b.GetLink(0)->Table2->TableAlias(), QStringLiteral("Order_Lines"));
    EXPECT_EQ(b.GetLink(0)->LinkType, TDSLinkType::ltOuterLeft);
    EXPECT_EQ(b.DefaultMainTable()->TableName(), QStringLiteral("Orders"));
    // IDs are kept, not renumbered on reading.
    EXPECT_EQ(b.FindField(0, QStringLiteral("Code"))->ID, a.FindField(0, QStringLiteral("Code"))->ID);
    EXPECT_EQ(b.FindField(0, QStringLiteral("Colour"))->Template()->FieldName(), QStringLiteral("ftUmLunghezza"));
    EXPECT_EQ(b.Conditions().Items(0)->Values().Items(1)->FieldType(), data::FieldType::ftInteger);
    // Only OnlyInRoot lives outside a group, hence one field in the root group.
    EXPECT_EQ(b.RootGroup().Count(), 1);

    // AssignTo copies one dictionary into another; the copy must write the same text as the
    // original.
    TKDBStructure c; // a copy through the sectioned text
    c.SetDatabaseInfo(&schema);
    a.AssignTo(c);
    EXPECT_EQ(firstDifference(text(c), lines.join(u'\n')), "same");
}

namespace {

// Reads a file from the fixtures folder of the source tree.
QByteArray fixture(const char *name)
{
    return testsupport::readAll(testsupport::sourcePath(QStringLiteral("report/dictionary/tests/fixtures/") + QLatin1String(name)));
}

// The lines of text from the line that opens with open up to and including the line that
// opens with close; empty when either is missing.
QByteArray block(const QByteArray &text, const QByteArray &open, const QByteArray &close)
{
    // indexOf gives -1 when the opening line is missing, and adding 1 makes from 0. An opening
    // line at the very start of the text, with no newline before it, is not found either.
    const qsizetype from = text.indexOf("\n" + open) + 1;
    if (from <= 0)
        return {};
    const qsizetype to = text.indexOf("\n" + close, from);
    if (to < 0)
        return {};
    // Ends after the newline that ends the closing line, so the block holds both marker lines
    // whole.
    return text.mid(from, text.indexOf('\n', to + 1) + 1 - from);
}

} // namespace

// A text written by hand from the Part (every kind of section, key and editor): read
// and written again it gives the same lines.
TEST(SectionedText, AHandWrittenTextComesBackLineForLine)
{
    // The fixture ends in a newline, so the split leaves an empty last element. takeLast drops it,
    // and the assertion checks that it was empty.
    QStringList given = QString::fromUtf8(fixture("dictionary.txt")).split(u'\n');
    ASSERT_EQ(given.takeLast(), QString());
    PermissiveSchema schema;
    TKDBStructure d;
    d.SetDatabaseInfo(&schema);
    ReadFromText(d, given);
    EXPECT_EQ(firstDifference(text(d), given.join(u'\n')), "same");
    // Field 9's list editor reads back with one empty value in its list, not with none.
    EXPECT_EQ(static_cast<TDSListEditor *>(d.FieldByID(9)->ValueEditor())->Values, QStringList{QString()});
}

// With every operator deleted, the dictionary writes only these lines: each count is zero, and the
// single-space line between the Main and RootGroup sections is included.
TEST(SectionedText, AnEmptyDictionary)
{
    TKDBStructure d;
    // The default dictionary holds operators, so they are removed to reach the empty form.
    while (d.GetOperatorCount())
        d.DeleteOperator(0);
    QStringList lines;
    WriteToText(d, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("[Main]"), QStringLiteral("Version=3.5"), QStringLiteral("OperatCount=0"),
                                  QStringLiteral("TableCount=0"), QStringLiteral("FieldCount=0"), QStringLiteral("CondCount=0"),
                                  QStringLiteral("FieldGroups=0"), QStringLiteral("DefaultMainTable="),
                                  QStringLiteral("RootFieldsFirst=0"), QStringLiteral(" "), QStringLiteral("[RootGroup]"),
                                  QStringLiteral("Fields=")}));
}

namespace {

// One version case: its name, the text to read and a check run on the dictionary afterwards.
struct VersionCase {
    const char *name;
    std::string text;
    std::function<void(TKDBStructure &)> check;
};

void PrintTo(const VersionCase &c, std::ostream *os)
{
    *os << c.name;
}

class Versions : public ::testing::TestWithParam<VersionCase> {};

// Returns the first field that is not a template, or null; each case that calls it holds one such
// field.
TDSField *only(TKDBStructure &d)
{
    for (TDSField *f : d.Fields())
        if (f->FieldKind != TKFieldKind::kfkTemplate)
            return f;
    return nullptr;
}

// Builds a text at the given version with one operator, one table and field ID 4, and adds keys to
// the field's section. The operator carries ValueIsList, ValueType and ValueKind at once, so the
// version decides which key wins: below 2.9 vkList, from 2.9 vkSubQuery, from 3.5 vkList again.
// The operator is named EqualTo while the field asks for Equal.
std::string fieldText(const char *version, const char *keys)
{
    std::string s = std::string("[Main]\nVersion=") + version +
        "\nOperatCount=1\nTableCount=1\nFieldCount=1\nRootFieldsFirst=1\n"
        "[Operator:1]\nName=EqualTo\nSQLName=@f = '@1'\nAppliedTypes=ftString,ftInteger,\nValueIsList=1\n"
        "ValueType=vtSubQuery\nValueKind=vkList\n"
        "[Table:1]\nName=T\nAlias=T\n"
        "[Field:1]\nID=4\nKind=kfkData\nFieldExpr=F\nTableAlias=T\n" + keys + "\nOperators=Equal\n";
    return s;
}

} // namespace

// Reads the case's text into a fresh dictionary with a schema set, then runs the case's check.
TEST_P(Versions, FollowTheRulesOfTheirVersion)
{
    const VersionCase &c = GetParam();
    TKDBStructure d;
    PermissiveSchema schema;
    d.SetDatabaseInfo(&schema);
    ReadFromText(d, QString::fromStdString(c.text).split(u'\n'));
    c.check(d);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Versions,
    ::testing::Values(
        VersionCase{"uirInverted31", fieldText("3.1", "UIR=1"), [](TKDBStructure &d) { EXPECT_FALSE(only(d)->UseInResult); }},
        VersionCase{"uirPlain35", fieldText("3.5", "UIR=1"), [](TKDBStructure &d) { EXPECT_TRUE(only(d)->UseInResult); }},
        VersionCase{"uirOldName32", fieldText("3.2", "condfield=0"), [](TKDBStructure &d) { EXPECT_FALSE(only(d)->UseInResult); }},
        VersionCase{"editTypeShifted295", fieldText("2.95", "EditType=1"),
                    [](TKDBStructure &d) { EXPECT_EQ(only(d)->EditType(), TDSEditType::etAuto); }},
        VersionCase{"editTypeListBelow3", fieldText("2.95", "EditType=3"),
                    [](TKDBStructure &d) { EXPECT_EQ(only(d)->EditType(), TDSEditType::etList); }},
        VersionCase{"editType35", fieldText("3.5", "EditType=1"),
                    [](TKDBStructure &d) { EXPECT_EQ(only(d)->EditType(), TDSEditType::etEdit); }},
        VersionCase{"valueIsListBelow29", fieldText("2.8", ""),
                    [](TKDBStructure &d) { EXPECT_EQ(d.GetOperator(0)->ValueKind, TValueKind::vkList); }},
        VersionCase{"valueTypeFrom29", fieldText("2.9", ""),
                    [](TKDBStructure &d) { EXPECT_EQ(d.GetOperator(0)->ValueKind, TValueKind::vkSubQuery); }},
        VersionCase{"valueKindFrom35", fieldText("3.50", ""),
                    [](TKDBStructure &d) { EXPECT_EQ(d.GetOperator(0)->ValueKind, TValueKind::vkList); }},
        VersionCase{"equalToIsEqual", fieldText("3.5", ""),
                    [](TKDBStructure &d) {
                        // EqualTo is read under the name Equal.
                        EXPECT_EQ(d.GetOperator(0)->Name, QStringLiteral("Equal"));
                        // The trailing comma in AppliedTypes adds no third type.
                        EXPECT_EQ(d.GetOperator(0)->AppliedTypes,
                                  (TAppliedTypes{data::FieldType::ftString, data::FieldType::ftInteger}));
                        // The field's Operators=Equal finds the renamed operator.
                        EXPECT_EQ(only(d)->OperatorCount(), 1);
                        // The field keeps the ID 4 given in its section.
                        EXPECT_EQ(only(d)->ID, 4);
                    }},
        VersionCase{"rootFieldsFirstFrom262", fieldText("2.62", ""), [](TKDBStructure &d) { EXPECT_EQ(d.RootFieldsFirst, 1); }},
        VersionCase{"rootFieldsFirstBelow262", fieldText("2.61", ""), [](TKDBStructure &d) { EXPECT_EQ(d.RootFieldsFirst, 0); }},
        VersionCase{"noOperatorsNoConditions", "[Main]\nVersion=3.5\nTableCount=1\nFieldCount=1\n[Table:1]\nName=T\n"
                                               "[Field:1]\nID=1\nKind=kfkData\nFieldExpr=F\n",
                    [](TKDBStructure &d) { EXPECT_FALSE(only(d)->UseInConditions()); }},
        VersionCase{"linkTypes", "[Main]\nVersion=3.5\nTableCount=3\n[Table:1]\nName=A\nLinks=B,C\n[Link:A-B]\nFldName1=x\n"
                                 "FldName2=y\nLinkType=FULL\n[Link:A-C]\nFldName1=x\nFldName2=y\nLinkType=Outer\n[Table:2]\nName=B\n"
                                 "[Table:3]\nName=C\n",
                    [](TKDBStructure &d) {
                        // Table A names its links B and C, and each link comes from a section
                        // named A-B or A-C.
                        ASSERT_EQ(d.GetLinkCount(), 2);
                        // FULL reads as a full outer link.
                        EXPECT_EQ(d.GetLink(0)->LinkType, TDSLinkType::ltOuterFull);
                        // Outer, the second link's type, reads as an inner link.
                        EXPECT_EQ(d.GetLink(1)->LinkType, TDSLinkType::ltInner);
                        // With no operators given, the single field pair gets '='.
                        EXPECT_EQ(d.GetLink(0)->Operators, QStringList{QStringLiteral("=")});
                    }},
        VersionCase{"oldOperationsBelow12", "[Main]\n[Operations]\nEqual=is equal,@f = '@1'\n[Tables]\nT=Table T\n[Table:T]\nAlias=TT\n",
                    [](TKDBStructure &d) {
                        // With no Version key and an [Operations] section, the text reads as
                        // version 1.1.
                        EXPECT_EQ(d.Version, QStringLiteral("1.1"));
                        // Before 1.2 a single value holds the display name, a comma, then the SQL.
                        EXPECT_EQ(d.GetOperator(0)->DisplayName, QStringLiteral("is equal"));
                        EXPECT_EQ(d.GetOperator(0)->SQLExpr, QStringLiteral("@f = '@1'"));
                        // Tables come from the [Tables] list, and each alias from the table's own
                        // section.
                        EXPECT_EQ(d.Tables().GetTable(0)->TableName(), QStringLiteral("T"));
                        EXPECT_EQ(d.Tables().GetTable(0)->TableAlias(), QStringLiteral("TT"));
                    }},
        VersionCase{"operationSectionsFrom12", "[Main]\nVersion=1.2\n[Operations]\nLike=starts\n[Operation:Like]\n"
                                               "SQLName=@f like '@1%'\nAppliedTypes=1,3,\n",
                    [](TKDBStructure &d) {
                        // From 1.2 the list holds only the display name, and the SQL moves to a
                        // section per operator.
                        EXPECT_EQ(d.GetOperator(0)->DisplayName, QStringLiteral("starts"));
                        // The numeric applied types 1 and 3 read as ftString and ftInteger.
                        EXPECT_EQ(d.GetOperator(0)->AppliedTypes,
                                  (TAppliedTypes{data::FieldType::ftString, data::FieldType::ftInteger}));
                    }},
        VersionCase{"oldFieldsBelow2", "[Main]\nVersion=1.5\nTableCount=1\n[Operations]\nEqual=eq\n[Operation:Equal]\n"
                                       "SQLName=@f = '@1'\n[Table:1]\nName=T\nAlias=T\n[Fields]\nF1\n[Field:F1]\nFieldName=Code\n"
                                       "TableAlias=T\nDisplayName=The code\nFieldType=1\nOperats=Equal\n",
                    [](TKDBStructure &d) {
                        // Below version 2, fields come from a [Fields] list, each with a section
                        // of its own.
                        TDSField *f = only(d);
                        ASSERT_NE(f, nullptr);
                        EXPECT_EQ(f->FieldName(), QStringLiteral("Code"));
                        EXPECT_EQ(f->DisplayName, QStringLiteral("The code"));
                        // The table is found through the alias given in TableAlias.
                        EXPECT_EQ(f->Tables.GetTable(0)->TableName(), QStringLiteral("T"));
                        // A field in this old form lands in the root group.
                        EXPECT_EQ(f->Group(), &d.RootGroup());
                    }},
        VersionCase{"groupsByExpressionBelow292", "[Main]\nVersion=2.9\nTableCount=1\nFieldCount=1\nFieldGroups=1\n"
                                                  "[Table:1]\nName=T\nAlias=T\n[Field:1]\nID=7\nKind=kfkData\nFieldExpr=F\n"
                                                  "TableAlias=T\n[FieldGroup1]\nGroupName=G\nFields=T.F\n",
                    [](TKDBStructure &d) { EXPECT_EQ(only(d)->GetGroupName(), QStringLiteral("G")); }},
        VersionCase{"groupsByIdFrom292", "[Main]\nVersion=2.92\nTableCount=1\nFieldCount=1\nFieldGroups=1\n"
                                         "[Table:1]\nName=T\nAlias=T\n[Field:1]\nID=7\nKind=kfkData\nFieldExpr=F\n"
                                         "TableAlias=T\n[FieldGroup1]\nGroupName=G\nFields=7\n",
                    [](TKDBStructure &d) { EXPECT_EQ(only(d)->GetGroupName(), QStringLiteral("G")); }}),
    [](const auto &row) { return std::string(row.param.name); });

// Version strings compare as exact decimals. 3.50 equals 3.5, which comparing the digits after the
// point as integers would not give, and 2.9 is below 2.92. A comma or a non-number gives -1.
TEST(SectionedText, VersionsCompareAsExactDecimals)
{
    EXPECT_LT(DictionaryVersionValue(QStringLiteral("2.9")), DictionaryVersionValue(QStringLiteral("2.92")));
    EXPECT_EQ(DictionaryVersionValue(QStringLiteral("3.50")), DictionaryVersionValue(QStringLiteral("3.5")));
    EXPECT_LT(DictionaryVersionValue(QStringLiteral("2.61")), DictionaryVersionValue(QStringLiteral("2.62")));
    EXPECT_EQ(DictionaryVersionValue(QStringLiteral("3,5")), -1);
    EXPECT_EQ(DictionaryVersionValue(QStringLiteral("x")), -1);
}

// Each damaged text must throw. The dictionary, already filled by fillRich, must then write the
// same text as before the read.
TEST(SectionedText, ADamagedTextLeavesTheModelAsItWas)
{
    PermissiveSchema schema;
    TKDBStructure d;
    fillRich(d, schema);
    const QString before = text(d);
    struct Bad {
        const char *text;
        int code;
    };
    // Expected codes per text: a link named with no section of its own gives 9, and a link section
    // with only FldName1 gives 4. A field naming the operator Nope gives 6. The two texts whose
    // values fail to convert to numbers carry -1.
    const Bad cases[] = {
        {"[Main]\nVersion=3.5\nTableCount=1\n[Table:1]\nName=A\nLinks=B\n", 9},
        {"[Main]\nVersion=3.5\nTableCount=1\n[Table:1]\nName=A\nLinks=B\n[Link:A-B]\nFldName1=x\n", 4},
        {"[Main]\nVersion=3.5\nTableCount=1\nFieldCount=1\n[Table:1]\nName=A\n[Field:1]\nKind=kfkData\nOperators=Nope\n", 6},
        {"[Main]\nVersion=3.5\nFieldCount=1\n[Field:1]\nKind=kfkData\nFieldSize=big\n", -1},
        {"[Main]\nVersion=three\n", -1},
    };
    for (const Bad &b : cases) {
        try {
            ReadFromText(d, QString::fromUtf8(b.text).split(u'\n'));
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "no error for " << b.text;
        } catch (const EKDBStructError &e) {
            // Checks the code for every case; only code 9 has its message checked as well.
            EXPECT_EQ(e.ErrorCode(), b.code) << b.text;
            if (b.code == 9) {
                EXPECT_EQ(e.message(), QStringLiteral("Can not find section Link:A-B"));
            }
        } catch (const data::EKConvertError &) {
            // Conversion failures come out as EKConvertError and match the rows marked -1.
            EXPECT_EQ(b.code, -1) << b.text;
        }
        // Checked after every case, whatever was thrown.
        EXPECT_EQ(firstDifference(text(d), before), "same") << b.text;
    }
}

// Writes fillRich's dictionary as XML, reads it into a fresh one and requires the same document
// back. It then checks what the XML form keeps.
TEST(Xml, RoundTripKeepsWhatTheFormHolds)
{
    PermissiveSchema schema;
    TKDBStructure a;
    fillRich(a, schema);
    const QByteArray xml = WriteDictionaryXml(a);
    // The document opens with the operator list, and the first operator's attributes are pinned in
    // order up to its applied types.
    EXPECT_TRUE(xml.startsWith("<DICTIONARY>\n  <OPERATORS>\n    <OPERATOR Name=\"Equal\" DisplayName=\"is equal to\" "
                               "SQLName=\"@f = '@1'\" ValFormat=\"\" ExprType=\"SameAsField\" AppliedTypes=\"ftString,"))
        << xml.left(300).toStdString();
    TKDBStructure b;
    b.SetDatabaseInfo(&schema);
    // ReadDictionaryXml returns a result rather than throwing.
    ASSERT_TRUE(ReadDictionaryXml(b, xml).ok());
    EXPECT_EQ(firstDifference(QString::fromUtf8(WriteDictionaryXml(b)), QString::fromUtf8(xml)), "same");
    // The link names its tables by alias and still finds them.
    ASSERT_EQ(b.GetLinkCount(), 1);
    EXPECT_EQ(b.GetLink(0)->Table1->TableName(), QStringLiteral("Orders"));
    // One '=' per column pair of the link.
    EXPECT_EQ(b.GetLink(0)->Operators, (QStringList{QStringLiteral("="), QStringLiteral("=")}));
    // Only grouped fields are part of the form.
    EXPECT_EQ(b.FindField(0, QStringLiteral("OnlyInRoot")), nullptr);
    TDSField *code = b.FindField(0, QStringLiteral("Code"));
    ASSERT_NE(code, nullptr);
    auto *t = static_cast<TDSTextEditor *>(code->ValueEditor());
    EXPECT_EQ(t->DefaultValue, QStringLiteral("A'1"));
    EXPECT_EQ(t->ValueType, 2);
    EXPECT_TRUE(t->UseFormattedValue);
    EXPECT_TRUE(t->AutoUpperCase());
    // All four SQL lines come back, the empty one included.
    EXPECT_EQ(static_cast<TDSSQLEditor *>(b.FindField(0, QStringLiteral("Customer"))->ValueEditor())->SQL.size(), 4);
    // Reading alone leaves the dictionary unmodified.
    EXPECT_FALSE(b.Modified());
}


// The Part's table of the 70 operators, written by hand as the XML form holds it: each
// template byte for byte in each form.
TEST(Xml, TheSeventyOperatorsAreWrittenAsTheirTable)
{
    // The fixture holds the operators block, its marker lines included, so it compares directly
    // with the output's block.
    const QByteArray expected = fixture("operators.xml");
    TKDBStructure d;
    // A default dictionary holds 70 operators.
    ASSERT_EQ(d.GetOperatorCount(), 70);
    EXPECT_EQ(firstDifference(QString::fromUtf8(block(WriteDictionaryXml(d), "  <OPERATORS>", "  </OPERATORS>")),
                              QString::fromUtf8(expected)),
              "same");

    // The same default dictionary, written as sectioned text and as source, so each operator is
    // checked in those forms too.
    QStringList text;
    WriteToText(d, text);
    const QString source = WriteDictionarySource(d);
    QXmlStreamReader r(expected);
    int n = 0;
    // Other elements are entered rather than skipped, so the loop goes from the OPERATORS root
    // into its children.
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("OPERATOR"))
            continue;
        ++n;
        const QString name = r.attributes().value(QLatin1String("Name")).toString();
        const QString sql = r.attributes().value(QLatin1String("SQLName")).toString();
        const QString display = r.attributes().value(QLatin1String("DisplayName")).toString();
        // The nth operator of the fixture is [Operator:n] in the text.
        const qsizetype at = text.indexOf(QStringLiteral("[Operator:%1]").arg(n));
        ASSERT_GE(at, 0) << name.toStdString();
        // The four lines after the header give the name, display name, SQL and value format,
        // unescaped.
        EXPECT_EQ(text.mid(at + 1, 4), (QStringList{QStringLiteral("Name=") + name, QStringLiteral("DisplayName=") + display,
                                                    QStringLiteral("SQLName=") + sql,
                                                    QStringLiteral("ValFormat=") + r.attributes().value(QLatin1String("ValFormat")).toString()}))
            << name.toStdString();
        // In the source every single quote of the SQL is doubled, as the unit's string literals
        // require; e.g. @f = '@1' becomes @f = ''@1''.
        EXPECT_TRUE(source.contains(QStringLiteral("SaveOperator ( o, D, '%1', '%2', '%3', '")
                                        .arg(name, display, QString(sql).replace(u'\'', QStringLiteral("''")))))
            << name.toStdString();
        // Moves past the operator, so the next start element is its sibling.
        r.skipCurrentElement();
    }
    // The fixture holds all 70.
    EXPECT_EQ(n, 70);
}

// A document written by hand from the Part: read and written again it gives the same
// bytes (the default operators and templates it does not name are added around it).
TEST(Xml, AHandWrittenDocumentComesBackByteForByte)
{
    // Collects the messages the reader would show; this document must raise none.
    testsupport::ScriptedPrompts prompts;
    const QByteArray doc = fixture("dictionary.xml");
    PermissiveSchema schema;
    TKDBStructure d;
    d.SetDatabaseInfo(&schema);
    ASSERT_TRUE(ReadDictionaryXml(d, doc).ok());
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().value(0).text.toStdString();
    const QByteArray out = WriteDictionaryXml(d);

    // From the tables onward, the output must equal the document byte for byte.
    const QByteArray tail = doc.mid(doc.indexOf("  <TABLES>"));
    EXPECT_EQ(firstDifference(QString::fromUtf8(out.mid(out.indexOf("  <TABLES>"))), QString::fromUtf8(tail)), "same");
    // Two groups whose names differ in letter case are each written once.
    EXPECT_EQ(out.count("<FIELDGROUP "), 3);

    const QList<QByteArray> ops = block(out, "  <OPERATORS>", "  </OPERATORS>").split('\n');
    const QList<QByteArray> given = block(doc, "  <OPERATORS>", "  </OPERATORS>").split('\n');
    // The block splits into 74 pieces: the opening line, the 70 defaults, the one operator the
    // document adds, the closing line, and the empty piece after the last newline.
    ASSERT_EQ(ops.size(), 70 + 1 + 3);
    // The document's first operator, a default, is read in place and written as given.
    EXPECT_EQ(ops.at(1), given.at(1)) << "a default operator read in its place";
    // A new one after the defaults; ExprType is not read back in this form.
    EXPECT_EQ(ops.at(71).toStdString(), QByteArray(given.at(2)).replace("\"ftDate\"", "\"SameAsField\"").toStdString());
    // The ftString template, as the document gives it, must appear unchanged in the output.
    const QByteArray templ = block(doc, "    <FIELD FieldName=\"ftString\"", "    </FIELD>");
    ASSERT_FALSE(templ.isEmpty());
    EXPECT_TRUE(out.contains(templ)) << block(out, "    <FIELD FieldName=\"ftString\"", "    </FIELD>").toStdString();
}

// Each text is rejected as BadFormat: an empty one, an unclosed root, a different root and a
// mismatched closing tag. The dictionary writes the same XML after each.
TEST(Xml, BadDocumentsChangeNothing)
{
    PermissiveSchema schema;
    TKDBStructure d;
    fillRich(d, schema);
    const QByteArray before = WriteDictionaryXml(d);
    for (const char *bad : {"", "<DICTIONARY>", "<OTHER/>", "<DICTIONARY><OPERATORS></DICTIONARY>"}) {
        auto r = ReadDictionaryXml(d, bad);
        ASSERT_FALSE(r.ok()) << bad;
        EXPECT_EQ(r.error().code, sys::ErrorCode::BadFormat);
        EXPECT_EQ(WriteDictionaryXml(d), before);
    }
    // An attribute left unclosed on the third line; the error's detail begins with that line
    // number.
    auto r = ReadDictionaryXml(d, "<DICTIONARY>\n<OPERATORS>\n<OPERATOR Name='x' </OPERATORS>");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().detail.startsWith(QStringLiteral("line 3"))) << r.error().detail.toStdString();
}

// The reader streams: a fault near the end of a long document must still leave the
// model as it was, and sections keep their reading order whatever order they stand in.
TEST(Xml, ADamagedTailChangesNothing)
{
    // Reads three damaged copies of a long document into a dictionary that holds one table; none
    // may change it.
    PermissiveSchema schema;
    TKDBStructure d;
    fillRich(d, schema);
    const QByteArray before = WriteDictionaryXml(d);
    TKDBStructure other;
    other.SetDatabaseInfo(&schema);
    other.AddTable(QStringLiteral("Kept"), QStringLiteral("Kept"));
    const QByteArray kept = WriteDictionaryXml(other);
    const QByteArray closing = "</DICTIONARY>";
    // The copies are cut three bytes short, given a wrong closing tag, or given an unclosed
    // FIELDGROUPS before the end.
    for (const QByteArray &bad : {before.left(before.size() - 3), QByteArray(before).replace(closing, "</DICTIONARYX>"),
                                  QByteArray(before).replace(closing, "<FIELDGROUPS>" + closing)}) {
        auto r = ReadDictionaryXml(other, bad);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().code, sys::ErrorCode::BadFormat);
        EXPECT_EQ(WriteDictionaryXml(other), kept);
    }
}

// Cuts the written document into its five sections and reassembles them out of order, adding a
// second TABLES section. It requires the same dictionary as the original.
TEST(Xml, SectionsOutOfOrderReadAsInOrder)
{
    testsupport::ScriptedPrompts prompts;
    PermissiveSchema schema;
    TKDBStructure a;
    fillRich(a, schema);
    const QByteArray doc = WriteDictionaryXml(a);
    // Each section of the written document, from its opening line to its closing line.
    QList<QByteArray> sections;
    for (const char *name : {"OPERATORS", "TEMPLATES", "TABLES", "LINKS", "FIELDGROUPS"}) {
        // Sections are found by their two-space indentation and by the newline after the closing
        // tag.
        const QByteArray open = QByteArray("  <") + name + '>', close = QByteArray("  </") + name + ">\n";
        const qsizetype from = doc.indexOf(open), to = doc.indexOf(close, from);
        // Every section must be present, its close after its open.
        ASSERT_TRUE(from >= 0 && to > from) << name;
        sections << doc.mid(from, to + close.size() - from);
    }
    // Groups first (their fields find no tables yet in document order), then a second,
    // ignored copy of the tables.
    const QByteArray shuffled = "<DICTIONARY>\n" + sections[4] + sections[3] + sections[2] + sections[0] + sections[1]
                                + "  <TABLES><TABLE TableName=\"Ignored\"/></TABLES>\n</DICTIONARY>\n";
    TKDBStructure b;
    b.SetDatabaseInfo(&schema);
    ASSERT_TRUE(ReadDictionaryXml(b, shuffled).ok());
    // No messages: fields still find their tables although the groups came first.
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().value(0).text.toStdString();
    // The extra TABLES section adds nothing; the written document equals the original.
    EXPECT_EQ(firstDifference(QString::fromUtf8(WriteDictionaryXml(b)), QString::fromUtf8(doc)), "same");
}

// A document with a link to an unknown table and a field with an unreadable edit type. Reading
// succeeds, the faults are reported, and the rest is read.
TEST(Xml, FailuresInsideLinksAndFieldsAreReportedAndReadingGoesOn)
{
    testsupport::ScriptedPrompts prompts;
    TKDBStructure d;
    PermissiveSchema schema;
    d.SetDatabaseInfo(&schema);
    const QByteArray doc = "<DICTIONARY><OPERATORS/><TEMPLATES/><TABLES><TABLE TableName=\"A\" DisplayName=\"\" Quotes=\"0\"/>"
                           "</TABLES><LINKS><LINK Table1=\"A\" Table2=\"Gone\"/></LINKS><FIELDGROUPS>"
                           "<FIELDGROUP GroupName=\"G\"><FIELDS><FIELD FieldName=\"F\" FieldKind=\"kfkData\" FieldSize=\"1\" "
                           "EditType=\"x\"/><FIELD FieldName=\"H\" FieldKind=\"kfkData\" Template=\"\" DisplayName=\"h\" "
                           "UseInConditions=\"1\" UseInResult=\"1\" Quoted=\"0\" EditType=\"0\" FieldType=\"1\" "
                           "FieldTypeEx=\"0\" KeyField=\"0\" SecondaryKey=\"0\" LookupField=\"0\" TableAlias=\"A\"/>"
                           "</FIELDS></FIELDGROUP></FIELDGROUPS></DICTIONARY>";
    ASSERT_TRUE(ReadDictionaryXml(d, doc).ok());
    // The link to Gone is dropped.
    EXPECT_EQ(d.GetLinkCount(), 0);
    // Two messages in all; the first names the two tables of the dropped link.
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages().value(0).text, QStringLiteral("A Gone"));
    // Field H is read and finds its table through alias A.
    EXPECT_NE(d.FindField(0, QStringLiteral("H")), nullptr);
    EXPECT_EQ(d.FindField(0, QStringLiteral("H"))->Tables.GetTable(0)->TableName(), QStringLiteral("A"));
}

// Each XML line becomes a quoted line of a resource script between BEGIN and END, with quotes and
// backslashes escaped by a backslash.
TEST(ResourceScript, QuotesBackslashesAndLineBreaksComeBackUnchanged)
{
    const QByteArray xml = "<DICTIONARY>\n  <A V=\"say &quot;hi&quot; \\ C:\\path\"/>\n</DICTIONARY>\n";
    const QStringList lines = DictionaryRcLines(xml);
    EXPECT_EQ(lines.first(), QStringLiteral("DICTIONARY RCDATA"));
    EXPECT_EQ(lines.at(1), QStringLiteral("BEGIN"));
    // The script line at index 3 is the second XML line; the first follows BEGIN at index 2.
    EXPECT_EQ(lines.at(3), QStringLiteral("\"  <A V=\\\"say &quot;hi&quot; \\\\ C:\\\\path\\\"/>\""));
    EXPECT_EQ(lines.last(), QStringLiteral("END"));
    // Reading back joins the lines with no newline between them.
    EXPECT_EQ(DictionaryTextFromRc(lines), QByteArray("<DICTIONARY>  <A V=\"say &quot;hi&quot; \\ C:\\path\"/></DICTIONARY>"));
    // A script with nothing between BEGIN and END gives an empty text.
    EXPECT_TRUE(DictionaryTextFromRc({QStringLiteral("DICTIONARY RCDATA"), QStringLiteral("BEGIN"), QStringLiteral("END")})
                    .isEmpty());
    // A script whose backslashes were written unescaped (a folder in a value) keeps them;
    // an escaped backslash is one.
    EXPECT_EQ(DictionaryTextFromRc({QStringLiteral("DICTIONARY RCDATA"), QStringLiteral("BEGIN"),
                                    QStringLiteral("\"<T Origin=\\\"C:\\Xely2000\\Data\\\\\" Q=\\\"a\\\\b\\\"/>\""),
                                    QStringLiteral("END")}),
              QByteArray("<T Origin=\"C:\\Xely2000\\Data\\\" Q=\"a\\b\"/>"));

    PermissiveSchema schema;
    TKDBStructure a;
    fillRich(a, schema);
    const QByteArray doc = WriteDictionaryXml(a);
    TKDBStructure b;
    b.SetDatabaseInfo(&schema);
    // A full document taken through the script and back reads and writes the same bytes, since the
    // writer lays out its own newlines.
    ASSERT_TRUE(ReadDictionaryXml(b, DictionaryTextFromRc(DictionaryRcLines(doc))).ok());
    EXPECT_EQ(WriteDictionaryXml(b), doc);
}

// A file that is not a library gives BadFormat, a missing file ReadFailed, and a library without
// the resource NotFound.
TEST(ResourceScript, ResourceLookupInFiles)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("notelf.so")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    f.close();
    auto r = DictionaryResourceInFile(f.fileName());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, sys::ErrorCode::BadFormat);
    auto missing = DictionaryResourceInFile(dir.filePath(QStringLiteral("none.so")));
    EXPECT_EQ(missing.error().code, sys::ErrorCode::ReadFailed);
    // The test program is an ELF file without a dictionary resource.
    auto own = DictionaryResourceInFile(QCoreApplication::applicationFilePath());
    ASSERT_FALSE(own.ok());
    EXPECT_EQ(own.error().code, sys::ErrorCode::NotFound);
}

// Writes a unit for a small dictionary and checks its frame and the calls for an operator, a table
// and a group. It then checks how a long operator list is split.
TEST(GeneratedSource, TheUnitLineByLine)
{
    TKDBStructure d;
    d.setName(QStringLiteral("Dict1"));
    d.DoCreateTemplates();
    TDSTable *t = d.Tables().GetTable(d.AddTable(QStringLiteral("T"), QStringLiteral("It's T")));
    (void)t;
    auto *g = new TDSFieldGroup(&d);
    g->GroupName = QStringLiteral("Grp");
    g->LookupFilter = QStringLiteral("Name = 'x'");
    d.FieldGroups().Add(g);
    const QString unit = WriteDictionarySource(d);
    // Lines end in CR LF. The last line ends in one too, which leaves an empty last piece after
    // 'end.'.
    const QStringList lines = unit.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("unit Dict1_dictionary;"));
    EXPECT_EQ(lines.at(1), QString());
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("end."));
    // Single quotes inside values are doubled in the unit's string literals, in SQL, display names
    // and filters alike.
    EXPECT_TRUE(unit.contains(QStringLiteral("SaveOperator ( o, D, 'Equal', 'is equal to', '@f = ''@1''', '',0,[ftString,")));
    EXPECT_TRUE(unit.contains(QStringLiteral("SaveTable ( t, D, 'T','It''s T',False);")));
    EXPECT_TRUE(unit.contains(QStringLiteral("SaveGroup ( g, D, 'Grp', '', '','Name = ''x''',True);")));
    // The unit registers its loader under the dictionary's name.
    EXPECT_TRUE(unit.contains(QStringLiteral("  RegisterDictionary( 'Dict1', LoadFromRD );")));
    EXPECT_TRUE(unit.contains(QStringLiteral("    SaveGroupGrp(g,f,D);")));

    // 100 operators of nine letters: four lines of 25 names.
    TKDBStructure many;
    many.DoCreateTemplates();
    TDSField *f = many.FieldByName(0, QStringLiteral("ftString"), QStringLiteral("_TEMPLATES"));
    f->ClearOperators();
    // Names Oper00000 to Oper00099, zero-padded to five digits: nine characters each.
    for (int i = 0; i < 100; ++i)
        f->AddOperator(many.OperatorByNameOrCreate(QStringLiteral("Oper%1").arg(i, 5, 10, QLatin1Char('0'))));
    const QString big = WriteDictionarySource(many);
    // Only the first line starts with Oper00000.
    EXPECT_EQ(big.count(QStringLiteral("f.AddOperatorsByName( 'Oper00000,")), 1);
    int ftStringLines = 0;
    // Looks only between the ftString template and the next field created.
    const int start = big.indexOf(QStringLiteral("'ftString', '_TEMPLATES'"));
    const int end = big.indexOf(QStringLiteral("D.FieldByNameOrCreate"), start + 10);
    for (const QString &line : big.mid(start, end - start).split(QStringLiteral("\r\n")))
        if (line.contains(QStringLiteral("AddOperatorsByName"))) {
            ++ftStringLines;
            // 25 names per line give 24 commas.
            EXPECT_EQ(line.count(u','), 24) << line.toStdString();
        }
    // 100 names at 25 per line make four lines.
    EXPECT_EQ(ftStringLines, 4);
}

// A small dictionary of every kind of item, and its unit written by hand line by line
// from the Part.
TEST(GeneratedSource, AHandWrittenUnitByteForByte)
{
    PermissiveSchema schema;
    TKDBStructure d;
    d.setName(QStringLiteral("Dict1"));
    d.SetDatabaseInfo(&schema);
    // Starts with no operators, so only Equal and Between appear.
    while (d.GetOperatorCount())
        d.DeleteOperator(0);
    TDSOperator *equal = d.GetOperator(d.AddOperator(false, QStringLiteral("Equal"),
                                                     {data::FieldType::ftString, data::FieldType::ftInteger}, QString(),
                                                     QStringLiteral("@f = '@1'"), QStringLiteral("is equal to")));
    TDSOperator *between = d.GetOperator(d.AddOperator(false, QStringLiteral("Between"),
                                                       {data::FieldType::ftDate, data::FieldType::ftDateTime},
                                                       QStringLiteral("and"), QStringLiteral("@f between '@1' and '@2'"),
                                                       QStringLiteral("is between")));
    // Between gets a date expression type and list values, unlike Equal.
    between->ExprType = data::FieldType::ftDate;
    between->ValueKind = TValueKind::vkList;
    auto ops = [](TDSField *f, std::initializer_list<TDSOperator *> list) {
        f->ClearOperators();
        for (TDSOperator *op : list)
            f->AddOperator(op);
    };

    auto *templates = new TDSFieldGroup(&d);
    templates->GroupName = TemplatesGroupName();
    d.FieldGroups().Add(templates);
    // The ftString template joins the templates group with size 0 and is kept out of results.
    TDSField *ftString = d.Fields().GetField(d.AddField(TKFieldKind::kfkTemplate, QStringLiteral("ftString"), nullptr,
                                                        QStringLiteral("ftString")));
    ftString->FieldSize = 0;
    ftString->UseInResult = false;
    ops(ftString, {equal});
    templates->Add(ftString);

    TDSTable *orders = d.Tables().GetTable(d.AddTable(QStringLiteral("Orders"), QStringLiteral("It's orders")));
    TDSTable *lines = d.Tables().GetTable(d.AddTable(QStringLiteral("Order Lines"), QStringLiteral("Lines")));
    // Order Lines is marked quoted.
    lines->Quoted = true;
    auto *link = new TDSLink(&d);
    link->Table1 = orders;
    link->Table2 = lines;
    link->Fields1 << QStringLiteral("ID") << QStringLiteral("Year");
    // The link's second column pair includes a name with a space.
    link->Fields2 << QStringLiteral("ID_ORDER") << QStringLiteral("Order Year");
    link->LinkType = TDSLinkType::ltOuterLeft;
    d.AddLinkByRef(link);

    auto group = [&](const char *name) {
        auto *g = new TDSFieldGroup(&d);
        g->GroupName = QLatin1String(name);
        d.FieldGroups().Add(g);
        return g;
    };
    // Adds a field of the given kind to a group, with Equal as its only operator; Code then gets
    // Between as well.
    auto field = [&](TDSFieldGroup *g, TKFieldKind kind, const char *expr, TDSTable *t, const char *display) {
        TDSField *f = d.Fields().GetField(d.AddField(kind, QLatin1String(expr), t, QString::fromUtf8(display)));
        ops(f, {equal});
        g->Add(f);
        return f;
    };
    TDSFieldGroup *sales = group("Sales");
    sales->DescriptionFx = QStringLiteral("[Code] + ' x'");
    sales->LookupForm = QStringLiteral("frmSales");
    sales->LookupFilter = QStringLiteral("Active = 'Y'");
    sales->UseInFilter = true;
    TDSField *code = field(sales, TKFieldKind::kfkData, "Code", orders, "Order's code");
    ops(code, {equal, between});
    code->DictionaryProp.KeyField = true;
    code->DictionaryProp.Origin = QStringLiteral("ORD.CODE");
    code->SetEditType(TDSEditType::etEdit);
    auto *text = static_cast<TDSTextEditor *>(code->ValueEditor());
    text->DefaultValue = QStringLiteral("A'1");
    text->EditMask = QStringLiteral("!>LL;1;_");
    text->Kind = 2;
    text->ValueType = 1;
    text->UseFormattedValue = true;
    text->SetAutoUpperCase(true);
    field(sales, TKFieldKind::kfkData, "Width", lines, "Width")->SetTemplate(ftString);
    TDSField *gross = field(sales, TKFieldKind::kfkVirtual, "O.Net * 1.2", nullptr, "Gross");
    gross->SetEditType(TDSEditType::etSQL);
    static_cast<TDSSQLEditor *>(gross->ValueEditor())->SQL
        << QStringLiteral("select Name from T") << QStringLiteral("where Kind = 'a'") << QStringLiteral("order by Name");
    TDSField *state = field(sales, TKFieldKind::kfkData, "State", orders, "State");
    state->SetEditType(TDSEditType::etList);
    static_cast<TDSListEditor *>(state->ValueEditor())->Items << QStringLiteral("Open, new") << QStringLiteral("Closed");
    static_cast<TDSListEditor *>(state->ValueEditor())->Values << QStringLiteral("O") << QStringLiteral("C");
    TDSFieldGroup *costs = group("Costs");
    costs->UseInFilter = false;
    TDSField *colour = field(costs, TKFieldKind::kfkData, "Colour", lines, "Colour");
    colour->SetEditType(TDSEditType::etCustom);
    static_cast<TDSCustomEditor *>(colour->ValueEditor())->CustomData << QStringLiteral("palette=web") << QStringLiteral("it's");

    // Marked modified before the unit is written.
    d.SetModified(true);
    const QString unit = WriteDictionarySource(d);
    // A line comparison first, for a readable failure. It would miss an extra empty last line, so
    // the bytes are compared too.
    EXPECT_EQ(firstDifference(unit, QString::fromUtf8(fixture("Dict1_dictionary.pas"))), "same");
    EXPECT_TRUE(unit.toUtf8() == fixture("Dict1_dictionary.pas"));
    // Writing the unit clears the modified mark.
    EXPECT_FALSE(d.Modified());
}

// Registers a loader by name and runs it into a dictionary. It also checks when loading is refused
// and what a store mode of smPAS does with the loader.
TEST(GeneratedSource, TheLoaderRegistry)
{
    int runs = 0;
    RegisterDictionary(QStringLiteral("DictReg"), [&](TKDBStructure &d) {
        ++runs;
        d.AddTable(QStringLiteral("FromCode"), QString());
        return true;
    });
    EXPECT_NE(FindDictionaryLoader(QStringLiteral("DictReg")), nullptr);
    // Names are matched with letter case.
    EXPECT_EQ(FindDictionaryLoader(QStringLiteral("dictreg")), nullptr);
    TKDBStructure d;
    // With no dictionary, loading is refused.
    EXPECT_FALSE(LoadDictionaryFromCode(QStringLiteral("DictReg"), nullptr));
    SetDictionaryDesignTime(true);
    // At design time, loading from code is refused without running the loader.
    EXPECT_FALSE(LoadDictionaryFromCode(QStringLiteral("DictReg"), &d));
    // Design time is a global setting; it is set back before the loader is expected to run.
    SetDictionaryDesignTime(false);
    EXPECT_EQ(runs, 0);
    // At run time the loader runs once.
    EXPECT_TRUE(LoadDictionaryFromCode(QStringLiteral("DictReg"), &d));
    EXPECT_EQ(runs, 1);
    // Templates are present afterwards, though the loader only adds a table.
    EXPECT_NE(d.FieldGroups().Template(), nullptr);
    // The registry entry records the dictionary it loaded.
    EXPECT_EQ(FindDictionaryLoader(QStringLiteral("DictReg"))->dictionary, &d);

    // smPAS at run time runs the loader registered under the component's name.
    TKDBStructure named;
    named.setName(QStringLiteral("DictReg"));
    named.StoreMode = TStoredMode::smPAS;
    // A component named DictReg with smPAS runs that loader in Loaded. Afterwards it counts as
    // modified and holds the one table.
    EXPECT_TRUE(named.Loaded().ok());
    EXPECT_TRUE(named.Modified());
    EXPECT_EQ(named.GetTableCount(), 1);
    UnRegisterDictionary(QStringLiteral("DictReg"));
    TKDBStructure orphan;
    orphan.setName(QStringLiteral("DictReg"));
    orphan.StoreMode = TStoredMode::smPAS;
    // With the loader unregistered, Loaded fails.
    EXPECT_FALSE(orphan.Loaded().ok());
    EXPECT_EQ(orphan.FieldGroups().Template(), nullptr); // no templates after a failed loader

    // When a loader throws, loading returns false and the exception does not escape.
    RegisterDictionary(QStringLiteral("Failing"), [](TKDBStructure &) -> bool { throw std::runtime_error("broken"); });
    TKDBStructure failing;
    EXPECT_FALSE(LoadDictionaryFromCode(QStringLiteral("Failing"), &failing));
    // Unregistered so the name does not outlive the test.
    UnRegisterDictionary(QStringLiteral("Failing"));
}

// The dictionary folder follows the design-time settings. First comes a relative default, then the
// root path alone when the relative path is <>, then the root plus the relative path with its
// backslashes turned into slashes.
TEST(DictionaryFiles, FolderFromTheDesignTimeSettings)
{
    QTemporaryDir dir;
    sys::DesignTimeKey key(dir.filePath(QStringLiteral("Velmora/Development/DesignTime.ini")));
    // The settings file is made if it is missing.
    EXPECT_TRUE(QFileInfo::exists(key.path())); // made when missing
    EXPECT_EQ(DictionaryFilePath(QStringLiteral("D_dictionary.xml"), key),
              QStringLiteral("Xely2000/Enterp/Data/D_dictionary.xml"));
    key.setValue(QStringLiteral("CurrentRootPath"), QStringLiteral("C:\\Work"));
    key.setValue(QStringLiteral("RelativeDictionaryPath"), QStringLiteral("<>"));
    // A root written with backslashes comes back with slashes.
    EXPECT_EQ(DictionaryFilePath(QStringLiteral("D_dictionary.xml"), key), QStringLiteral("C:/Work/D_dictionary.xml"));
    key.setValue(QStringLiteral("CurrentRootPath"), dir.path());
    key.setValue(QStringLiteral("RelativeDictionaryPath"), QStringLiteral("dicts\\sub"));
    EXPECT_EQ(DictionaryFilePath(QStringLiteral("x.rc"), key), dir.path() + QStringLiteral("/dicts/sub/x.rc"));
}

// Writes and loads a dictionary in each store mode (XML file, form lines, resource script) against
// a temporary folder.
TEST(Dispatch, WriteAndLoadByStoreMode)
{
    QTemporaryDir dir;
    // Points the configuration folder at the temporary directory before the key without a path is
    // made; it is unset at the end.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    sys::DesignTimeKey key;
    key.setValue(QStringLiteral("CurrentRootPath"), dir.path());
    // <> puts the dictionaries directly in the root.
    key.setValue(QStringLiteral("RelativeDictionaryPath"), QStringLiteral("<>"));
    const QString xmlPath = dir.filePath(QStringLiteral("Dx_dictionary.xml"));

    PermissiveSchema schema;
    TKDBStructure a;
    a.setName(QStringLiteral("Dx"));
    a.StoreMode = TStoredMode::smXML;
    fillRich(a, schema);
    // Not modified: nothing is written, except the source, which always is.
    ASSERT_TRUE(a.WriteState().ok());
    EXPECT_FALSE(QFileInfo::exists(xmlPath));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Dx_dictionary.pas"))));
    a.SetModified(true);
    ASSERT_TRUE(a.WriteState().ok());
    ASSERT_TRUE(QFileInfo::exists(xmlPath));
    // Writing clears the modified mark.
    EXPECT_FALSE(a.Modified());

    TKDBStructure b;
    b.setName(QStringLiteral("Dx"));
    b.SetDatabaseInfo(&schema);
    b.StoreMode = TStoredMode::smXML;
    // Loads the XML file found through the dictionary's name and must match the writer's output.
    ASSERT_TRUE(b.Loaded().ok());
    EXPECT_EQ(WriteDictionaryXml(b), WriteDictionaryXml(a));

    // smDFM: the Struct lines go with the form and come back once.
    a.StoreMode = TStoredMode::smDFM;
    // In smDFM the dictionary travels as Struct lines with the form.
    const QStringList structLines = a.StructProperty();
    EXPECT_FALSE(structLines.isEmpty());
    TKDBStructure c;
    c.SetDatabaseInfo(&schema);
    c.StoreMode = TStoredMode::smDFM;
    c.SetStructProperty(structLines);
    ASSERT_TRUE(c.Loaded().ok());
    // StructLoaded marks the lines as read, and fillRich's two tables are back.
    EXPECT_TRUE(c.StructLoaded);
    EXPECT_EQ(c.GetTableCount(), 2);

    // smRC at design time reads the script written beside the dictionaries.
    QDir::setCurrent(dir.path());
    a.StoreMode = TStoredMode::smRC;
    a.SetModified(true);
    ASSERT_TRUE(a.WriteState().ok());
    SetDictionaryDesignTime(true);
    TKDBStructure r;
    r.SetDatabaseInfo(&schema);
    r.StoreMode = TStoredMode::smRC;
    auto loaded = r.Loaded();
    // Design time is reset before the assertion, so a failed load cannot leave it set for later
    // tests.
    SetDictionaryDesignTime(false);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toString().toStdString();
    // The script brings back the same dictionary as the XML file.
    EXPECT_EQ(WriteDictionaryXml(r), WriteDictionaryXml(b));
    qunsetenv("XDG_CONFIG_HOME");
}
