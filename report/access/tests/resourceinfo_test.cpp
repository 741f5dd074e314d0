// Reading the stored forms of program files as data: our own library and test program,
// a library without forms, a file that is no program, broken streams, and the property
// parser's rules.
#include "report/access/resourceinfo.h"

#include "platform/components/formresourceblob.h"
#include "platform/components/formstream.h"
#include "platform/components/formtext.h"
#include "report/base/baseerror.h"
#include "testsupport/elfimage.h"
#include "testsupport/testfiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Searches the forms in order and returns the first whose class name matches exactly, case
// included, or null.
TDfm *formNamed(const TResourceInfo &reader, const QString &className)
{
    for (int i = 0; i < reader.Count(); ++i) {
        if (reader.Forms(i)->ClassName() == className)
            return reader.Forms(i);
    }
    return nullptr;
}

QString value(const TVCLObject *object, const char *property)
{
    const TVCLProperty *p = object ? object->Properties().Find(QLatin1String(property)) : nullptr;
    return p ? p->Value : QStringLiteral("<none>");
}

// A program file whose resource section holds the given resources.
QString programWith(const QTemporaryDir &dir, const std::vector<components::ResourceEntry> &entries)
{
    // Always writes the same file name, so a second call in the same directory overwrites the
    // first file.
    const QString path = dir.filePath(QStringLiteral("libforms.so"));
    // The image holds a single section carrying the resource block built from the entries.
    const QByteArray image =
        testsupport::elfImage({{components::resourceSectionName, components::writeResourceBlock(entries)}});
    EXPECT_TRUE(testsupport::writeAll(path, image));
    return path;
}

QByteArray streamOf(const char *formText)
{
    auto tree = components::parseFormText(formText);
    EXPECT_TRUE(tree.ok()) << qPrintable(tree.error().toString());
    // A parse failure is reported through EXPECT and yields an empty stream, so the test goes on
    // instead of crashing.
    return tree.ok() ? components::writeFormStream(*tree) : QByteArray();
}

// Only BaseError is turned into its message. A file that opens gives "no error".
QString loadError(const QString &file)
{
    TResourceInfo reader;
    reader.FileName = file;
    try {
        reader.Open();
    } catch (const BaseError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(ResourceInfo, ReadsTheFormsOfOurOwnLibrary)
{
    TResourceInfo reader;
    reader.FileName = QStringLiteral(PRANZEL_LIBRARY_FILE);
    QStringList announced;
    // The handler receives the resource name, before the class name is read, together with the
    // count of forms added so far.
    reader.OnForm = [&](TResourceInfo *sender, const QString &name) {
        EXPECT_EQ(sender, &reader);
        // Announced before it is parsed: the form still bears its resource name.
        announced << name + QLatin1Char('/') + QString::number(sender->Count());
    };
    reader.Open();
    reader.EnumerateForms();
    ASSERT_GE(reader.Count(), 2);
    for (int i = 0; i < reader.Count(); ++i)
        EXPECT_EQ(announced.value(i), reader.Forms(i)->ClassName().toUpper() + QLatin1Char('/') + QString::number(i));

    TDfm *print = formNamed(reader, QStringLiteral("TPrintV3Form"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(value(print, "EnableSecurity"), "True");
    EXPECT_EQ(value(print, "enablesecurity"), "True") << "property names are found ignoring case";
    EXPECT_EQ(print->Parent(), nullptr);
    // The form itself is found by its own name, as the root of the object tree.
    EXPECT_EQ(print->FindObject(print->Name()), print);
    EXPECT_GT(print->ChildCount(), 0);
    EXPECT_EQ(print->Owner(), &reader);
    EXPECT_TRUE(print->Text().startsWith("object " + print->Name().toUtf8() + ": TPrintV3Form\n"));

    TDfm *locate = formNamed(reader, QStringLiteral("TXLocateDlg"));
    ASSERT_NE(locate, nullptr);
    TVCLObject *edit = locate->FindObject(QStringLiteral("SearchValue"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->ClassName(), "TXEdit");
    EXPECT_EQ(edit->Parent()->Name(), "FieldValueGroup");
    // The value keeps its surrounding quotes and the doubled quote exactly as written in the form
    // text.
    EXPECT_EQ(value(edit, "Hint"), "'Enter field''s search value'");
    EXPECT_EQ(locate->FindObject(QStringLiteral("searchvalue")), nullptr) << "object names match exactly";

    // Close both empties the list and marks the reader closed.
    reader.Close();
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_FALSE(reader.IsOpen());
}

TEST(ResourceInfo, ReadsTheFormsOfOurOwnProgramWithTheirNesting)
{
    TResourceInfo reader;
    // Reads this test program's own file, which carries the forms of the test form classes.
    reader.FileName = QCoreApplication::applicationFilePath();
    reader.Open();
    reader.EnumerateForms();
    TDfm *form = formNamed(reader, QStringLiteral("TAccessTestForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "AccessTestForm");
    EXPECT_FALSE(form->Inherited());
    EXPECT_EQ(value(form, "Caption"), "'AccessTestForm'");
    EXPECT_EQ(value(form, "Group"), "'Tests'");
    EXPECT_EQ(value(form, "Left"), "0");
    TVCLObject *check = form->FindObject(QStringLiteral("chkOne"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->Parent(), form->FindObject(QStringLiteral("grpOptions")));
    EXPECT_EQ(check->Parent()->Parent(), form);
    EXPECT_EQ(value(check, "Caption"), "'One'");
    // A property never written in the form text is absent from the list, not present with an empty
    // value.
    EXPECT_EQ(check->Properties().Find(QStringLiteral("Text")), nullptr);
}

TEST(ResourceInfo, ALibraryWithoutFormsGivesAnEmptyList)
{
    TResourceInfo reader;
    reader.FileName = QStringLiteral(FORMLESS_LIBRARY_FILE);
    reader.Open();
    reader.EnumerateForms();
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Count(), 0);
}

TEST(ResourceInfo, AFileThatIsNoProgramIsRefusedWithTheLoadingError)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("readme.txt"));
    ASSERT_TRUE(testsupport::writeAll(text, "TPF0 this is text, not a program\n"));
    // Both a file that is text and a file that does not exist fail in Open with the loading
    // message. They differ only in the trailing error code.
    EXPECT_EQ(loadError(text),
              QStringLiteral("An error ocurred loading file %1, it may not be an executable module; Err: 8").arg(text));
    const QString missing = dir.filePath(QStringLiteral("gone.so"));
    EXPECT_EQ(loadError(missing),
              QStringLiteral("An error ocurred loading file %1, it may not be an executable module; Err: 2").arg(missing));
}

TEST(ResourceInfo, ABrokenStreamStopsTheScanWithItsError)
{
    QTemporaryDir dir;
    const QByteArray good = streamOf("object A: TFormA\n  Caption = 'a'\nend\n");
    // chopped(6) removes the last six bytes, so this stream ends inside its data.
    const QByteArray cut = streamOf("object B: TFormB\n  Caption = 'bbbbbbbb'\nend\n").chopped(6);
    // TFORMC has a valid stream but comes after the broken one. PICTURE is a resource that is not
    // a form.
    const QString file = programWith(dir, {{"TFORMA", "RCDATA", good},
                                           {"PICTURE", "RCDATA", "\x89PNG not a form"},
                                           {"TFORMB", "RCDATA", cut},
                                           {"TFORMC", "RCDATA", good}});
    TResourceInfo reader;
    reader.FileName = file;
    reader.Open();
    try {
        reader.EnumerateForms();
        FAIL() << "a truncated stream was read";
    } catch (const BaseError &error) {
        EXPECT_TRUE(error.message().startsWith("Form TFORMB of " + file + ": Form stream: truncated"))
            << qPrintable(error.message());
    }
    // The form before the broken one stays; the scan stopped at it; other resources are skipped.
    ASSERT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.Forms(0)->ClassName(), "TFormA");
}

TEST(ResourceInfo, ABrokenResourceSectionIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.so"));
    // Dropping two bytes of the resource block itself, rather than of a form stream, makes Open
    // fail before any form is read.
    QByteArray block = components::writeResourceBlock({{"TFORMA", "RCDATA", "TPF0"}});
    block.chop(2);
    ASSERT_TRUE(testsupport::writeAll(path, testsupport::elfImage({{components::resourceSectionName, block}})));
    TResourceInfo reader;
    reader.FileName = path;
    EXPECT_THROW(reader.Open(), BaseError);
    EXPECT_FALSE(reader.IsOpen());
}

// skip is a flag set: the cases show that 1 skips binary values and 2 skips lists. kind is 0 for a
// plain value, 1 for binary, 2 for a list and 3 for a collection.
struct PropertyCase {
    const char *name;
    const char *block;
    quint8 skip;
    const char *property;
    const char *value;
    quint8 kind;
};

class PropertyParsing : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(PropertyParsing, GivesNameValueAndKind)
{
    const PropertyCase &c = GetParam();
    TVCLProperyList list;
    list.Parse(QString::fromUtf8(c.block), c.skip);
    // Text returns the block exactly as given, even though the stored values are normalised.
    EXPECT_EQ(list.Text(), QString::fromUtf8(c.block));
    const TVCLProperty *p = list.Find(QLatin1String(c.property));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Value, QString::fromUtf8(c.value));
    EXPECT_EQ(p->Kind, c.kind);
}

// Unquoted blanks are dropped while quoted ones stay. For example, "fs Bold Now" becomes
// "fsBoldNow", but 'Hello World' keeps its space.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PropertyParsing,
    ::testing::Values(
        PropertyCase{"QuotedBlanksStay", "  Caption = 'Hello World'\n", 1, "Caption", "'Hello World'", 0},
        PropertyCase{"UnquotedBlanksGo", "  Font.Style = fs Bold Now\n", 1, "Font.Style", "fsBoldNow", 0},
        PropertyCase{"SetLosesItsBlanks", "  Options = [opA, opB]\n", 1, "Options", "[opA,opB]", 0},
        PropertyCase{"LaterPropertyAfterAValue", "  A = 'x = y'\n  B = 2\n", 1, "B", "2", 0},
        PropertyCase{"ListReadInFullByDefault", "  Items.Strings = (\n    'one'\n    'two words')\n", 1,
                     "Items.Strings", "('one''two words')", 2},
        PropertyCase{"ListSkippedWithFlag2", "  Items.Strings = (\n    'a')\n", 2, "Items.Strings", "<skipped>", 2},
        PropertyCase{"BinarySkippedByDefault", "  Picture.Data = {\n    0A0B\n    0C}\n", 1, "Picture.Data", "<skipped>", 1},
        PropertyCase{"BinaryReadWithoutFlag1", "  Picture.Data = {\n    0A0B\n    0C}\n", 2, "Picture.Data", "{0A0B0C}", 1},
        PropertyCase{"CollectionItemsAreNoValues",
                     "  Columns = <\n    item\n      Width = 10\n    end>\n  Tag = 3\n", 1, "Columns", "<>", 3},
        PropertyCase{"PropertyAfterACollection",
                     "  Columns = <\n    item\n      Title = 'a>b'\n    end>\n  Tag = 3\n", 1, "Tag", "3", 0},
        PropertyCase{"NameFoundIgnoringCase", "  EnableSecurity = True\n", 1, "ENABLESECURITY", "True", 0},
        PropertyCase{"CarriageReturnsGo", "  Left = 10\r\n  Top = 5\r\n", 1, "Top", "5", 0}),
    [](const ::testing::TestParamInfo<PropertyCase> &row) { return std::string(row.param.name); });

// The properties inside collection items are not properties of the object, so only Columns and Tag
// are listed.
TEST(PropertyParsing, ACollectionDoesNotLendItsItemsToTheObject)
{
    TVCLProperyList list;
    list.Parse(QStringLiteral("  Columns = <\n    item\n      Width = 10\n    end>\n  Tag = 3\n"), 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Find(QStringLiteral("Width")), nullptr);
    // Items is indexed from 0, and an index past the end gives null rather than failing.
    EXPECT_EQ(list.Items(1)->Name, "Tag");
    EXPECT_EQ(list.Items(2), nullptr);
}

TEST(ResourceInfo, AnInheritedFormKeepsItsFlag)
{
    TResourceInfo reader;
    // AddForm parses form text directly, with no program file. The "inherited" keyword sets the
    // flag on the form and on its nested child alike.
    reader.AddForm(QStringLiteral("TCHILD"), "inherited Child: TChild\n  inherited Edit: TXEdit\n    Text = 'x'\n  end\nend\n");
    ASSERT_EQ(reader.Count(), 1);
    TDfm *form = reader.Forms(0);
    EXPECT_TRUE(form->Inherited());
    EXPECT_EQ(form->Name(), "Child");
    EXPECT_EQ(form->ClassName(), "TChild");
    ASSERT_EQ(form->ChildCount(), 1);
    EXPECT_TRUE(form->Children(0)->Inherited());
    // A header without a colon between name and class is refused with BaseError.
    EXPECT_THROW(reader.AddForm(QStringLiteral("BAD"), "object X TY\n"), BaseError);
}
