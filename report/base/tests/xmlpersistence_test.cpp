// Property and list mappers, the object-to-XML writer and the XML reader.
#include "report/base/xcomponents.h"
#include "report/base/xmldictionary.h"
#include "report/base/xmlmappers.h"
#include "report/base/xmlreader.h"
#include "report/base/xmlwriter.h"

#include "basetestforms.h"
#include "platform/components/formloader.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include <iostream>
#include <QTemporaryDir>

using namespace basetest;

namespace {

// Registers the base test classes before each test. makeForm, dump, asCustomisation and find are
// the helpers every test in this fixture shares.
class XmlPersistence : public ::testing::Test {
protected:
    void SetUp() override { registerBaseTestClasses(); }

    // Loads the form from TfrmXmlTest.dfm and then fills the holder's string list with two lines
    // and its links list with the label, so each dump contains list contents and a list reference.
    std::unique_ptr<TfrmXmlTest> makeForm()
    {
        auto form = std::make_unique<TfrmXmlTest>();
        auto loaded = components::loadFormText(form.get(), formText("TfrmXmlTest.dfm"));
        EXPECT_TRUE(loaded) << loaded.error().toString().toStdString();
        auto *holder = qobject_cast<TXmlHolder *>(components::findComponent(form.get(), QStringLiteral("holder")));
        holder->lines()->lines = QStringList{QStringLiteral("one"), QStringLiteral("two")};
        holder->links()->add(components::findComponent(form.get(), QStringLiteral("lbl")));
        return form;
    }

    // A new writer and dictionary on each call is why two dumps of one unchanged tree give equal
    // text (checked at 430).
    static QString dump(QObject *form)
    {
        TXDnXmlDictionary dictionary;
        TXDnXmlWriter writer;
        writer.SetDictionary(&dictionary);
        writer.TopNodeName = form->objectName();
        return writer.WriteToString(form);
    }

    // A dump made into a customisation file: each component's element marked as naming
    // an existing component, under a document element of its own.
    static QString asCustomisation(QString dumped)
    {
        // Finds each indented element with an ID whose first child is a ClassName starting with T,
        // other than TXmlColumn. It inserts <Inherited/> after that ClassName at the same indent
        // (group 2); collection items of TXmlColumn stay unmarked.
        static const QRegularExpression inner(QStringLiteral("(\n +<[A-Za-z_]+ ID=\"[0-9]+\">\n( +)<ClassName>T(?!XmlColumn)[^<]*</ClassName>)"));
        dumped.replace(inner, QStringLiteral("\\1\n\\2<Inherited/>"));
        return QStringLiteral("<custom>\n") + dumped + QStringLiteral("</custom>\n");
    }

    // Looks a component up by name under the form and casts it; the result is null when the name
    // or type does not match.
    template <typename T>
    static T *find(QObject *form, const char *name)
    {
        return qobject_cast<T *>(components::findComponent(form, QLatin1String(name)));
    }
};

} // namespace

TEST_F(XmlPersistence, DumpChangeReadBackAndDumpAgainGivesTheSameBytes)
{
    auto form = makeForm();
    const QString first = dump(form.get());
    // Setting PRANZEL_SHOW_DUMP prints the first dump to stderr.
    if (qEnvironmentVariableIsSet("PRANZEL_SHOW_DUMP"))
        std::cerr << first.toStdString();
    EXPECT_EQ(first, dump(form.get())) << "the same tree gives the same bytes";

    // Each object once: the action is written under its list, met again only as a reference.
    EXPECT_EQ(first.count(QStringLiteral("<actRun ID=")), 1);
    const QString actId = QRegularExpression(QStringLiteral("<actRun ID=\"([0-9]+)\"")).match(first).captured(1);
    const QString btnId = QRegularExpression(QStringLiteral("<btnRun ID=\"([0-9]+)\"")).match(first).captured(1);
    EXPECT_TRUE(first.contains(QStringLiteral("<Action RefID=\"%1\"/>").arg(actId))) << "forward reference completed at the end";
    EXPECT_TRUE(first.contains(QStringLiteral("<Partner RefID=\"%1\"/>").arg(btnId)));
    EXPECT_TRUE(first.contains(QStringLiteral("<OnExecute>actRunExecute</OnExecute>")));
    EXPECT_TRUE(first.contains(QStringLiteral("<Lines>\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("<list-item>two</list-item>")));
    // Caption text has <, &, > and double quotes written as entities.
    EXPECT_TRUE(first.contains(QStringLiteral("<Caption>Label &lt;&amp;&gt; &quot;x&quot;</Caption>")));
    EXPECT_FALSE(first.contains(QStringLiteral("<Secret>"))) << "not stored";

    QString changed = first;
    changed.replace(QStringLiteral("<Caption>Label &lt;&amp;&gt; &quot;x&quot;</Caption>"), QStringLiteral("<Caption>Renamed</Caption>"));
    // The replacement includes the following Top line so that only the element with Left 8 over
    // Top 120 changes; 457 checks it is the button.
    changed.replace(QStringLiteral("<Left>8</Left>\n    <Top>120</Top>"), QStringLiteral("<Left>30</Left>\n    <Top>120</Top>"));
    changed.replace(QStringLiteral("<Title>Code</Title>"), QStringLiteral("<Title>Key</Title>"));
    changed.replace(QStringLiteral("<list-item>two</list-item>"), QStringLiteral("<list-item>three</list-item>"));
    ASSERT_NE(changed, first);

    auto fresh = makeForm();
    TXDnXmlDictionary dictionary;
    TXDnXmlReader reader;
    reader.SetDictionary(&dictionary);
    // The changed text is read into a new form, not the dumped one. The equal dump at 459 needs
    // each of the four edits applied and everything else written back unchanged.
    reader.ReadFromString(asCustomisation(changed), fresh.get());
    EXPECT_EQ(find<TXLabel>(fresh.get(), "lbl")->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(find<TXBitBtn>(fresh.get(), "btnRun")->x(), 30);
    EXPECT_EQ(find<TXBitBtn>(fresh.get(), "btnRun")->action(), find<components::TAction>(fresh.get(), "actRun"));
    EXPECT_EQ(dump(fresh.get()), changed);

    // The handler read back is the fresh form's own.
    find<components::TAction>(fresh.get(), "actRun")->trigger();
    EXPECT_EQ(fresh->runs, 1);
    EXPECT_EQ(form->runs, 0);
}

// Values as the platform gives them: numbers for colours ($00BBGGRR), reals with either
// decimal separator, nothing of an object held by value such as a font.
TEST_F(XmlPersistence, ColoursRealsAndFontsAsThePlatformWritesThem)
{
    auto form = makeForm();
    auto *holder = find<TXmlHolder>(form.get(), "holder");
    // QColor(0x12,0x34,0x56) is written red-low as 0x563412 = 5649426. The font set on the next
    // line is not written at all, as the expected element shows.
    holder->m_colour = QColor(0x12, 0x34, 0x56);
    holder->m_font = QFont(QStringLiteral("Arial"), 14);
    const QString written = dump(form.get());
    // The string list writes plain list-item text, and the collection item carries its own ID and
    // ClassName. The links entry appears as a bare list-item RefID under holder, with no wrapping
    // element.
    const QString element = QStringLiteral(
        "  <holder ID=\"6\">\n"
        "    <ClassName>TXmlHolder</ClassName>\n"
        "    <Name>holder</Name>\n"
        "    <Tag>0</Tag>\n"
        "    <Columns>\n"
        "      <list-item ID=\"7\">\n"
        "        <ClassName>TXmlColumn</ClassName>\n"
        "        <Title>Code</Title>\n"
        "        <Width>40</Width>\n"
        "      </list-item>\n"
        "    </Columns>\n"
        "    <Lines>\n"
        "      <list-item>one</list-item>\n"
        "      <list-item>two</list-item>\n"
        "    </Lines>\n"
        "    <list-item RefID=\"5\"/>\n"
        "    <Partner RefID=\"4\"/>\n"
        "    <Count>0</Count>\n"
        "    <Level>3</Level>\n"
        "    <Ratio>1.25</Ratio>\n"
        "    <Colour>5649426</Colour>\n"
        "  </holder>\n");
    EXPECT_TRUE(written.contains(element)) << written.toStdString();

    struct Case {
        const char *text;
        QColor colour;
    };
    const QColor button = QGuiApplication::palette().color(QPalette::Button);
    // "255" reads as red (low byte) and 16711680 = 0xFF0000 as blue. 536870911, with bits beyond
    // the three colour bytes, gives an invalid colour. The negative value gives the palette's
    // button colour, and "#00ff00" is read as text.
    for (const Case &c : {Case{"255", Qt::red}, Case{"16711680", Qt::blue}, Case{"536870911", QColor()},
                          Case{"-16777201", button}, Case{"#00ff00", Qt::green}}) {
        auto fresh = makeForm();
        TXDnXmlReader reader;
        // Each read also carries Ratio with a comma, expected as 1.75, and a Font element.
        reader.ReadFromString(QStringLiteral("<custom><frmXmlTest ID=\"1\"><ClassName>TfrmXmlTest</ClassName>"
                                             "<holder ID=\"2\"><Inherited/><ClassName>TXmlHolder</ClassName>"
                                             "<Ratio>1,75</Ratio><Colour>%1</Colour><Font>Courier,30</Font>"
                                             "</holder></frmXmlTest></custom>")
                                  .arg(QLatin1String(c.text)),
                              fresh.get());
        auto *read = find<TXmlHolder>(fresh.get(), "holder");
        EXPECT_EQ(read->m_colour, c.colour) << c.text;
        EXPECT_EQ(read->m_ratio, 1.75);
        EXPECT_EQ(read->m_font, QFont()) << "a font element changes nothing";
    }
    auto fresh = makeForm();
    TXDnXmlReader reader;
    // A colour given as a name of this form is rejected with XmlError. The form is found here
    // through the SELF element.
    EXPECT_THROW(reader.ReadFromString(QStringLiteral("<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><holder ID=\"2\">"
                                                      "<Inherited/><ClassName>TXmlHolder</ClassName><Colour>clRed</Colour>"
                                                      "</holder></SELF></c>"),
                                       fresh.get()),
                 XmlError);
}

TEST_F(XmlPersistence, WriterLeavesOutDefaultsAndUnresolvedReferences)
{
    auto form = makeForm();
    auto *holder = find<TXmlHolder>(form.get(), "holder");
    // A partner that is written nowhere: no element the reader would refuse.
    QObject stranger;
    components::TForm elsewhere;
    // The label belongs to another form, so this writer never writes it. The Partner and links
    // entries that point to it must then be dropped, not written as a RefID the reader cannot
    // resolve.
    QObject *outside = components::createComponent(QStringLiteral("TLabel"), &elsewhere, &elsewhere);
    outside->setObjectName(QStringLiteral("outside"));
    holder->setPartner(outside);
    holder->links()->add(outside);

    TXDnXmlWriter writer;
    // With defaults off, Level (equal to its declared default) and Tag 0 are left out, while
    // Count, which declares no default, is written at 0.
    writer.StoreDefaulProperty = false;
    writer.TopNodeName = QStringLiteral("frmXmlTest");
    const QString text = writer.WriteToString(form.get());
    EXPECT_FALSE(text.contains(QStringLiteral("<Partner"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<Level>"))) << "equal to its declared default";
    EXPECT_TRUE(text.contains(QStringLiteral("<Count>0</Count>"))) << "no default declared: written even at 0";
    // SkipProperty receives the object and the property name, and returning true drops that
    // property. It is reset afterwards so later writes include Ratio again.
    writer.SkipProperty = [](const QObject *, const QString &property) { return property == QLatin1String("Ratio"); };
    EXPECT_FALSE(writer.WriteToString(form.get()).contains(QStringLiteral("<Ratio>"))) << "a skipped property is left out";
    writer.SkipProperty = nullptr;
    EXPECT_FALSE(text.contains(QStringLiteral("<Tag>"))) << "Tag 0 is its default";
    // Dropping the outside entry from the links list leaves no empty list-item behind.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("<list-item/>|<list-item>\\s*</list-item>"))));

    auto fresh = makeForm();
    TXDnXmlReader reader;
    // The text written with these options reads back into a new form without error.
    EXPECT_NO_THROW(reader.ReadFromString(asCustomisation(text), fresh.get())) << "the writer's output is always readable";

    // With OnExternalRef the outside object gets its reference after all.
    writer.OnExternalRef = [&](QObject *o) { return o == outside ? QStringLiteral("ext1") : QString(); };
    EXPECT_TRUE(writer.WriteToString(form.get()).contains(QStringLiteral("<Partner RefID=\"ext1\"/>")));
}

TEST_F(XmlPersistence, IdentifiersKeepIncreasingAcrossWritesOfOneWriter)
{
    TfrmXmlTest form;
    form.setObjectName(QStringLiteral("f"));
    TXDnXmlWriter writer;
    // With no dictionary set, numbering carries on between calls, so the second write contains ID
    // 2.
    const QString one = writer.WriteToString(&form);
    const QString two = writer.WriteToString(&form);
    EXPECT_TRUE(one.contains(QStringLiteral("ID=\"1\"")));
    EXPECT_TRUE(two.contains(QStringLiteral("ID=\"2\"")));

    TXDnXmlDictionary shared;
    // With a shared dictionary the same object keeps its entry, and two writes give identical
    // text.
    writer.SetDictionary(&shared);
    const QString three = writer.WriteToString(&form);
    EXPECT_EQ(writer.WriteToString(&form), three) << "the same object in one dictionary keeps its ID";

    // other is not yet in the dictionary, so it needs a new ID; an empty one from OnGetNewId makes
    // the write throw XmlError.
    writer.OnGetNewId = [](QObject *) { return QString(); };
    TfrmXmlTest other;
    EXPECT_THROW(writer.WriteToString(&other), XmlError);
}

// A numeric id raises LastId, to 7 here. One object under a second id throws XmlAssertion, while a
// taken id moves to the new object. After the move, a has no id, so adding it as "Abc" succeeds.
// Lookup ignores case.
TEST_F(XmlPersistence, DictionaryRules)
{
    TXDnXmlDictionary dictionary;
    QObject a, b;
    dictionary.Add(&a, QStringLiteral("7"));
    EXPECT_EQ(dictionary.LastId, 7);
    EXPECT_EQ(dictionary.ObjectOf(QStringLiteral("7")), &a);
    EXPECT_THROW(dictionary.Add(&a, QStringLiteral("8")), XmlAssertion);
    dictionary.Add(&b, QStringLiteral("7"));
    EXPECT_EQ(dictionary.ObjectOf(QStringLiteral("7")), &b) << "an existing id moves to the new object";
    dictionary.Add(&a, QStringLiteral("Abc"));
    EXPECT_EQ(dictionary.ObjectOf(QStringLiteral("aBC")), &a);
    // Clear empties the table but keeps LastId at 7 (the non-numeric "Abc" did not change it), so
    // NewId gives "8".
    dictionary.Clear();
    EXPECT_EQ(dictionary.NewId(), QStringLiteral("8"));
    {
        QObject gone;
        dictionary.Add(&gone, QStringLiteral("x"));
    }
    // The entry of a destroyed object is dropped, so ObjectOf returns nullptr and never a dangling
    // pointer.
    EXPECT_EQ(dictionary.ObjectOf(QStringLiteral("x")), nullptr) << "a freed object leaves the table";
}

// Properties are listed ancestors first, so Name comes before TXmlHolder's own. TAction lists its
// two event properties only after SetKinds(AllPropKinds).
TEST_F(XmlPersistence, MappersListAndFindAsRegistered)
{
    TXmlHolder holder;
    TXDnXmlRttiObjPropMapper mapper(&holder);
    QStringList names;
    for (int i = 0; i < mapper.Count(); ++i) {
        QString name;
        mapper.PropName(i, name);
        names.append(name);
    }
    EXPECT_EQ(names.first(), QStringLiteral("Name")) << "ancestors first";
    components::TAction action;
    TXDnXmlRttiObjPropMapper actionMapper(&action);
    const int withoutEvents = actionMapper.Count();
    actionMapper.SetKinds(AllPropKinds);
    EXPECT_EQ(actionMapper.Count(), withoutEvents + 2) << "events are listed only with every kind";

    // List mappers are found by metaobject: the string list and collection have one, TForm has
    // none, and registering a second mapper for TList throws XmlError.
    EXPECT_EQ(FindListMapper(&components::TStringList::staticMetaObject)->create, TXDnXmlTStringListMapper::Class.create);
    EXPECT_EQ(FindListMapper(&components::Collection::staticMetaObject)->create, TXDnXmlTCollectionMapper::Class.create);
    EXPECT_EQ(FindListMapper(&components::TForm::staticMetaObject), nullptr);
    EXPECT_THROW(RegisterListMapper(&components::TList::staticMetaObject, TXDnXmlTListMapper::Class), XmlError);

    // TXmlHolder starts with one prop mapper, and a registration for the class itself makes two
    // while TForm stays at one. UnregisterPropMapper drops every registration of that mapper
    // class, leaving none, so writing throws.
    EXPECT_EQ(PropMapperCount(&TXmlHolder::staticMetaObject), 1);
    RegisterPropMapper(&TXmlHolder::staticMetaObject, TXDnXmlRttiObjPropMapper::Class);
    EXPECT_EQ(PropMapperCount(&TXmlHolder::staticMetaObject), 2);
    EXPECT_EQ(PropMapperCount(&components::TForm::staticMetaObject), 1);
    UnregisterPropMapper(TXDnXmlRttiObjPropMapper::Class);
    EXPECT_EQ(PropMapperCount(&TXmlHolder::staticMetaObject), 0);
    TXDnXmlWriter writer;
    EXPECT_THROW(writer.WriteToString(&holder), XmlError) << "no mapper: cannot write";
    // Restores the QObject registration so the tests that follow can still write.
    RegisterPropMapper(&QObject::staticMetaObject, TXDnXmlRttiObjPropMapper::Class);

    // Asking a string-list mapper for an object at any index throws XmlAssertion.
    TXDnXmlTStringListMapper strings(holder.lines(), nullptr);
    EXPECT_THROW(strings.ObjectAt(0), XmlAssertion);
}

struct ReaderCase {
    const char *name;
    const char *xml;
    const char *error; ///< empty: reads without error
};

class XmlReaderErrors : public ::testing::TestWithParam<ReaderCase> {
protected:
    void SetUp() override { registerBaseTestClasses(); }
};

// Catches the reader's message and compares it; an expected text ending in '*' is compared as a
// prefix. Each case must also leave the form's count of owned components unchanged.
TEST_P(XmlReaderErrors, RaiseTheirTexts)
{
    TfrmXmlTest form;
    ASSERT_TRUE(components::loadFormText(&form, formText("TfrmXmlTest.dfm")));
    const int components = int(components::ownedComponents(&form).size());
    TXDnXmlReader reader;
    QString message;
    try {
        reader.ReadFromString(QString::fromUtf8(GetParam().xml), &form);
    } catch (const XmlError &error) {
        message = error.message();
    }
    const QString expected = QString::fromUtf8(GetParam().error);
    // Qt words the parser's own errors: only their start is ours.
    if (expected.endsWith(QLatin1Char('*')))
        EXPECT_TRUE(message.startsWith(expected.chopped(1))) << message.toStdString();
    else
        EXPECT_EQ(message, expected);
    EXPECT_EQ(int(components::ownedComponents(&form).size()), components) << "no half-made component stays";
}

// An XML file without an element for the form reads nothing and raises no error; SELF stands for
// the form. An unknown property is ignored. ClientWidth is an error unless IsNotStored="-1". A
// second lbl and a bad child both read without error.
INSTANTIATE_TEST_SUITE_P(Cases, XmlReaderErrors, ::testing::Values(
    ReaderCase{"NoElementForTheForm", "<c><other ID=\"1\"><ClassName>TX</ClassName></other></c>", ""},
    ReaderCase{"NoClassName", "<c><SELF ID=\"1\"/></c>", "ClassName node not found in XML data"},
    ReaderCase{"WrongClass", "<c><frmXmlTest ID=\"1\"><ClassName>TForm</ClassName></frmXmlTest></c>",
               "Class TForm, specified in the xml data, does not match object class TfrmXmlTest"},
    ReaderCase{"NoId", "<c><frmXmlTest><ClassName>TfrmXmlTest</ClassName></frmXmlTest></c>", "ID node not found in XML data"},
    ReaderCase{"UnknownPropertyIgnored", "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Colour>1</Colour></SELF></c>", ""},
    ReaderCase{"NotStoredWithExcept", "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><ClientWidth>1</ClientWidth></SELF></c>",
               "Xml node ClientWidth not found while reading class TfrmXmlTest"},
    ReaderCase{"NotStoredForced", "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><ClientWidth IsNotStored=\"-1\">1</ClientWidth></SELF></c>", ""},
    ReaderCase{"UnresolvedRef", "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><ActiveControl RefID=\"99\"/></SELF></c>",
               "One or more referenced objects could not be resolved"},
    ReaderCase{"DuplicateCreatedIsFreed",
               "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><lbl ID=\"2\"><ClassName>TXLabel</ClassName><Name>lbl</Name></lbl></SELF></c>", ""},
    ReaderCase{"BadChildIsFreed",
               "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><x ID=\"2\"><ClassName>TXLabel</ClassName><Name>x</Name><Left>abc</Left></x></SELF></c>", ""},
    ReaderCase{"UnknownClassOfCollectionItem",
               "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><holder ID=\"2\"><Inherited/><ClassName>TXmlHolder</ClassName>"
               "<Columns><list-item ID=\"3\"><ClassName>TNoSuch</ClassName></list-item></Columns></holder></SELF></c>",
               "Could not resolve class TNoSuch, register this class using the RegisterClass or RegisterClasses routines, or resolve the classes in the TXDnXmlReader.OnGetClass event or register a TXDnXmlClassResolver implementation"},
    ReaderCase{"Malformed", "<c><SELF ID=\"1\">", "XML error at line 1, *"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(XmlPersistence, TwoFormsInOneFileAndSelfFirst)
{
    TfrmXmlTest a;
    a.setObjectName(QStringLiteral("formA"));
    TfrmXmlTest b;
    b.setObjectName(QStringLiteral("formB"));
    const QString xml = QStringLiteral(
        "<custom>"
        "<formA ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Caption>A</Caption></formA>"
        "<formB ID=\"2\"><ClassName>TfrmXmlTest</ClassName><Caption>B</Caption></formB>"
        "</custom>");
    TXDnXmlReader reader;
    // The reader picks the element named after the form's objectName, so each form gets its own
    // caption from one file.
    reader.ReadFromString(xml, &a);
    reader.ReadFromString(xml, &b);
    EXPECT_EQ(a.caption(), QStringLiteral("A"));
    EXPECT_EQ(b.caption(), QStringLiteral("B"));
    // mid(8) drops "<custom>" (8 characters), so the self element becomes the first child of the
    // same document element. Placed first, it wins over formB's own element, giving "S".
    reader.ReadFromString(QStringLiteral("<custom><self ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Caption>S</Caption></self>") + xml.mid(8), &b);
    EXPECT_EQ(b.caption(), QStringLiteral("S"));
}

TEST_F(XmlPersistence, MalformedFileGivesClearMessageAndLeavesTheForm)
{
    auto form = makeForm();
    const QString before = dump(form.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("custom.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<custom><frmXmlTest ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Caption>X</Caption>\n<oops></custom>");
    file.close();
    TXDnXmlReader reader;
    auto read = reader.tryReadFromFile(path, form.get());
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().message.startsWith(QStringLiteral("XML error at line 2"))) << read.error().toString().toStdString();
    EXPECT_EQ(dump(form.get()), before);

    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    // 5000 unclosed nested elements raise XmlError through the throwing ReadFromString.
    EXPECT_THROW(reader.ReadFromString(QString::fromLatin1(deep), form.get()), XmlError);
}

TEST_F(XmlPersistence, FileRoundTripKeepsCharactersOutsideTheCodePage)
{
    auto form = makeForm();
    find<TXLabel>(form.get(), "lbl")->setText(QStringLiteral("caff\u00e8 \u20ac \u0416"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frmXmlTest.xml"));
    TXDnXmlWriter writer;
    writer.TopNodeName = QStringLiteral("custom");
    writer.WriteToFile(path, form.get());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("<?xml"));
    // The file has no XML declaration and uses a code page where è is byte 0xE8 and € is 0x80; Ж,
    // outside that page, becomes &#1046; (0x416).
    EXPECT_TRUE(bytes.contains("caff\xe8 \x80 &#1046;"));
}

TEST_F(XmlPersistence, CharactersOutsideTheBasicPlaneRoundTripThroughTheFile)
{
    auto form = makeForm();
    const QString caption = QStringLiteral("smile \U0001F600 caff\u00e8");
    find<TXLabel>(form.get(), "lbl")->setText(caption);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frmXmlTest.xml"));
    TXDnXmlWriter writer;
    writer.TopNodeName = form->objectName();
    writer.WriteToFile(path, form.get());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // U+1F600 = 0x1F600 = 128512, written as a single character reference rather than one per
    // surrogate.
    EXPECT_TRUE(bytes.contains("smile &#128512; caff\xe8")) << "one reference of the code point";

    // The dump made into a customisation file (the code page's bytes kept as they are).
    const QString custom = dir.filePath(QStringLiteral("custom.xml"));
    QFile out(custom);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // fromLatin1 then toLatin1 keep each byte as it was, so the 0xE8 byte reaches the custom file
    // unchanged; 779 needs the reader to decode it back to è.
    out.write(asCustomisation(QString::fromLatin1(bytes)).toLatin1());
    out.close();
    auto fresh = makeForm();
    TXDnXmlReader reader;
    const auto read = reader.tryReadFromFile(custom, fresh.get());
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    EXPECT_EQ(find<TXLabel>(fresh.get(), "lbl")->text(), caption);
}

TEST_F(XmlPersistence, ABadValueInTheMiddleLeavesTheWholeFormAsItWas)
{
    auto form = makeForm();
    const QString before = dump(form.get());
    const char *const documents[] = {
        // A value that cannot be read, after one that could.
        "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Caption>Changed</Caption>"
        "<lbl ID=\"2\"><Inherited/><ClassName>TXLabel</ClassName><Caption>Changed</Caption><Left>abc</Left></lbl></SELF></c>",
        // A reference that names nothing, after a list that could be replaced.
        "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Caption>Changed</Caption>"
        "<holder ID=\"2\"><Inherited/><ClassName>TXmlHolder</ClassName><Lines><list-item>x</list-item></Lines>"
        "<Columns><list-item ID=\"3\"><ClassName>TXmlColumn</ClassName><Title>New</Title></list-item></Columns>"
        "<Partner RefID=\"77\"/></holder></SELF></c>",
        // A new collection item whose class does not fit.
        "<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Caption>Changed</Caption>"
        "<holder ID=\"2\"><Inherited/><ClassName>TXmlHolder</ClassName>"
        "<Columns><list-item ID=\"3\"><ClassName>TXmlColumn</ClassName><Width>wide</Width></list-item></Columns></holder></SELF></c>",
    };
    for (const char *xml : documents) {
        TXDnXmlReader reader;
        // Missing properties raise no error here, so each throw comes from the bad value or
        // reference. Each document first changes Caption, and the unchanged dump at 804 shows that
        // nothing of a failed read is kept.
        reader.ExceptOnMissingProps = false;
        EXPECT_THROW(reader.ReadFromString(QString::fromUtf8(xml), form.get()), XmlError) << xml;
        EXPECT_EQ(dump(form.get()), before) << xml;
    }
    // References to objects the same document makes are no error.
    TXDnXmlReader reader;
    // RefID 1 is the SELF element's own ID, so the holder's partner becomes the form itself.
    reader.ReadFromString(QStringLiteral("<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Caption>Changed</Caption>"
                                         "<holder ID=\"2\"><Inherited/><ClassName>TXmlHolder</ClassName><Partner RefID=\"1\"/>"
                                         "</holder></SELF></c>"),
                          form.get());
    EXPECT_EQ(form->caption(), QStringLiteral("Changed"));
    EXPECT_EQ(find<TXmlHolder>(form.get(), "holder")->partner(), form.get());
}

namespace {

struct ClearCase {
    const char *name;
    TClearListMode mode;
    bool freesOwned;     ///< items the list's owner owns are freed
    bool freesOthers;    ///< items owned elsewhere are freed
    bool clears;         ///< the plain list is emptied (else it keeps nils)
};

class XmlClearListModes : public ::testing::TestWithParam<ClearCase> {
protected:
    void SetUp() override { registerBaseTestClasses(); }
};

} // namespace

// Whatever the mode, the three old columns are freed and replaced by the single item read; first
// becomes null once its object is deleted.
TEST_P(XmlClearListModes, FreeEachItemOnceOnACollection)
{
    TXmlHolder holder;
    // Starts from an empty collection so it holds exactly the three columns added below.
    holder.columns()->clear();
    for (const char *title : {"A", "B", "C"})
        static_cast<TXmlColumn *>(holder.columns()->add())->m_title = QLatin1String(title);
    QPointer<QObject> first = holder.columns()->item(0);
    TXDnXmlReader reader;
    reader.ClearListMode = GetParam().mode;
    reader.ReadFromString(QStringLiteral("<c><SELF ID=\"1\"><ClassName>TXmlHolder</ClassName><Columns>"
                                         "<list-item ID=\"2\"><ClassName>TXmlColumn</ClassName><Title>New</Title></list-item>"
                                         "</Columns></SELF></c>"),
                          &holder);
    ASSERT_EQ(holder.columns()->count(), 1);
    EXPECT_EQ(static_cast<TXmlColumn *>(holder.columns()->item(0))->m_title, QStringLiteral("New"));
    EXPECT_TRUE(first.isNull()) << "every mode frees the old items of a collection";
}

// owned has holder as its parent and foreign has elsewhere, and kept is reachable only through the
// dictionary as ID 9. Each mode decides which of the first two is freed and whether the old
// entries stay before the one read.
TEST_P(XmlClearListModes, FreeWhatTheModeSaysOnAPlainList)
{
    components::TForm elsewhere;
    TXmlHolder holder;
    QPointer<QObject> owned = new TXmlHolder(&holder);
    QPointer<QObject> foreign = new TXmlHolder(&elsewhere);
    TXmlHolder kept;
    holder.links()->add(owned);
    holder.links()->add(foreign);
    TXDnXmlDictionary dictionary;
    dictionary.Add(&kept, QStringLiteral("9"));
    TXDnXmlReader reader;
    reader.SetDictionary(&dictionary);
    reader.ClearListMode = GetParam().mode;
    reader.ReadFromString(QStringLiteral("<c><SELF ID=\"1\"><ClassName>TXmlHolder</ClassName><Links>"
                                         "<list-item RefID=\"9\"/></Links></SELF></c>"),
                          &holder);
    EXPECT_EQ(owned.isNull(), GetParam().freesOwned);
    EXPECT_EQ(foreign.isNull(), GetParam().freesOthers);
    components::TList *links = holder.links();
    // Modes that do not clear keep the two old entries, nil when freed, so 874 compares with
    // owned.data(), which is null after a free. The entry read is appended last in every mode.
    ASSERT_EQ(links->count(), GetParam().clears ? 1 : 3);
    EXPECT_EQ(links->at(links->count() - 1), &kept);
    if (!GetParam().clears) {
        EXPECT_EQ(links->at(0), owned.data());
        EXPECT_EQ(links->at(1), foreign.data());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, XmlClearListModes, ::testing::Values(
    ClearCase{"Clear", clmClear, false, false, true},
    ClearCase{"FreeChildrenAndClear", clmFreeChildrenAndClear, true, false, true},
    ClearCase{"FreeAllAndClear", clmFreeAllAndClear, true, true, true},
    ClearCase{"FreeChildren", clmFreeChildren, true, false, false},
    ClearCase{"FreeAll", clmFreeAll, true, true, false}),
    [](const auto &row) { return std::string(row.param.name); });

namespace {

struct ObjPropCase {
    const char *name;
    TSetObjPropMode mode;
    bool sameClass;    ///< the current partner is of the document's class
    bool nil;          ///< the document sets nil instead of a full object
    bool readInPlace;  ///< the current partner takes the values
    bool freesOld;
};

class XmlSetObjPropModes : public ::testing::TestWithParam<ObjPropCase> {
protected:
    void SetUp() override { registerBaseTestClasses(); }
};

} // namespace

// The current partner is either a TXmlHolder parented to holder or a parentless TForm given holder
// as owner. The document sets nil or a new TXmlHolder with Count 7.
TEST_P(XmlSetObjPropModes, ReplaceReadOrFreeTheCurrentObject)
{
    const ObjPropCase &c = GetParam();
    TXmlHolder holder;
    QPointer<QObject> old = c.sameClass ? static_cast<QObject *>(new TXmlHolder(&holder))
                                        : static_cast<QObject *>(new components::TForm);
    if (!c.sameClass)
        components::setOwner(old, &holder);
    holder.setPartner(old);
    TXDnXmlReader reader;
    reader.SetObjPropMode = c.mode;
    const QString partner = c.nil ? QStringLiteral("<Partner>nil</Partner>")
                                  : QStringLiteral("<Partner ID=\"5\"><ClassName>TXmlHolder</ClassName><Count>7</Count></Partner>");
    reader.ReadFromString(QStringLiteral("<c><SELF ID=\"1\"><ClassName>TXmlHolder</ClassName>%1</SELF></c>").arg(partner), &holder);
    // Set never frees and FreeAndSet always does. The try-assign modes read into a same-class
    // partner in place; for another class they make a new object owned by holder, and free the old
    // one only in the ElseFreeAndSet mode.
    EXPECT_EQ(old.isNull(), c.freesOld);
    if (c.nil) {
        EXPECT_EQ(holder.partner(), nullptr);
    } else if (c.readInPlace) {
        EXPECT_EQ(holder.partner(), old.data());
        EXPECT_EQ(static_cast<TXmlHolder *>(old.data())->m_count, 7);
    } else {
        auto *made = qobject_cast<TXmlHolder *>(holder.partner());
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, old.data());
        EXPECT_EQ(made->m_count, 7);
        EXPECT_EQ(components::owner(made), &holder);
    }
    // The TForm was created without a parent, so one that the reader left alive is deleted here by
    // the test.
    if (!old.isNull() && !c.sameClass)
        delete old.data();
}

INSTANTIATE_TEST_SUITE_P(Modes, XmlSetObjPropModes, ::testing::Values(
    ObjPropCase{"Set", sopmSet, true, false, false, false},
    ObjPropCase{"FreeAndSet", sopmFreeAndSet, true, false, false, true},
    ObjPropCase{"TryAssignSameClass", sopmTryAssignElseSet, true, false, true, false},
    ObjPropCase{"TryAssignOtherClass", sopmTryAssignElseSet, false, false, false, false},
    ObjPropCase{"TryAssignElseFreeSameClass", sopmTryAssignElseFreeAndSet, true, false, true, false},
    ObjPropCase{"TryAssignElseFreeOtherClass", sopmTryAssignElseFreeAndSet, false, false, false, true},
    ObjPropCase{"NilSet", sopmSet, true, true, false, false},
    ObjPropCase{"NilFreeAndSet", sopmFreeAndSet, true, true, false, true}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(XmlPersistence, NameAndTagAreReadOnlyWhenAskedFor)
{
    struct Case {
        bool readName;
        bool readTag;
    };
    for (const Case &c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        TfrmXmlTest form;
        form.setObjectName(QStringLiteral("frmXmlTest"));
        TXDnXmlReader reader;
        reader.ReadNameProperty = c.readName;
        reader.ReadTagProperty = c.readTag;
        const QString xml = QStringLiteral("<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Name>renamed</Name>"
                                           "<Tag>5</Tag><ActiveControl RefID=\"99\"/><Caption>C</Caption></SELF></c>");
        // With ReadTagProperty on, the read throws on RefID 99; with it off, the document reads
        // without error and Tag stays 0.
        if (c.readTag) {
            // The active control names nothing: only skipping it reads without error.
            EXPECT_THROW(reader.ReadFromString(xml, &form), XmlError);
            continue;
        }
        reader.ReadFromString(xml, &form);
        // The form keeps "frmXmlTest" unless ReadNameProperty is on.
        EXPECT_EQ(form.objectName(), c.readName ? QStringLiteral("renamed") : QStringLiteral("frmXmlTest"));
        EXPECT_EQ(form.tag(), 0);
        EXPECT_EQ(form.caption(), QStringLiteral("C"));
    }
    TfrmXmlTest form;
    TXDnXmlReader reader;
    reader.ReadNameProperty = false;
    // The reader's defaults read Tag, giving 5. With ReadNameProperty off, the name stays empty
    // and the form is found through SELF.
    reader.ReadFromString(QStringLiteral("<c><SELF ID=\"1\"><ClassName>TfrmXmlTest</ClassName><Name>renamed</Name><Tag>5</Tag></SELF></c>"), &form);
    EXPECT_EQ(form.tag(), 5);
    EXPECT_TRUE(form.objectName().isEmpty());
}
