// Property and list mappers, the object-to-XML writer and the XML reader.
#include "report/base/xcomponents.h"
#include "report/base/xmldictionary.h"
#include "report/base/xmlmappers.h"
#include "report/base/xmlreader.h"
#include "report/base/xmlwriter.h"

#include "basetestforms.h"
#include "platform/components/formloader.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <iostream>
#include <QTemporaryDir>

using namespace basetest;

namespace {

class XmlPersistence : public ::testing::Test {
protected:
    void SetUp() override { registerBaseTestClasses(); }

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
        static const QRegularExpression inner(QStringLiteral("(\n +<[A-Za-z_]+ ID=\"[0-9]+\">\n( +)<ClassName>T(?!XmlColumn)[^<]*</ClassName>)"));
        dumped.replace(inner, QStringLiteral("\\1\n\\2<Inherited/>"));
        return QStringLiteral("<custom>\n") + dumped + QStringLiteral("</custom>\n");
    }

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
    EXPECT_TRUE(first.contains(QStringLiteral("<Caption>Label &lt;&amp;&gt; &quot;x&quot;</Caption>")));
    EXPECT_FALSE(first.contains(QStringLiteral("<Secret>"))) << "not stored";

    QString changed = first;
    changed.replace(QStringLiteral("<Caption>Label &lt;&amp;&gt; &quot;x&quot;</Caption>"), QStringLiteral("<Caption>Renamed</Caption>"));
    changed.replace(QStringLiteral("<Left>8</Left>\n    <Top>120</Top>"), QStringLiteral("<Left>30</Left>\n    <Top>120</Top>"));
    changed.replace(QStringLiteral("<Title>Code</Title>"), QStringLiteral("<Title>Key</Title>"));
    changed.replace(QStringLiteral("<list-item>two</list-item>"), QStringLiteral("<list-item>three</list-item>"));
    ASSERT_NE(changed, first);

    auto fresh = makeForm();
    TXDnXmlDictionary dictionary;
    TXDnXmlReader reader;
    reader.SetDictionary(&dictionary);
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

TEST_F(XmlPersistence, WriterLeavesOutDefaultsAndUnresolvedReferences)
{
    auto form = makeForm();
    auto *holder = find<TXmlHolder>(form.get(), "holder");
    // A partner that is written nowhere: no element the reader would refuse.
    QObject stranger;
    components::TForm elsewhere;
    QObject *outside = components::createComponent(QStringLiteral("TLabel"), &elsewhere, &elsewhere);
    outside->setObjectName(QStringLiteral("outside"));
    holder->setPartner(outside);
    holder->links()->add(outside);

    TXDnXmlWriter writer;
    writer.StoreDefaulProperty = false;
    writer.TopNodeName = QStringLiteral("frmXmlTest");
    const QString text = writer.WriteToString(form.get());
    EXPECT_FALSE(text.contains(QStringLiteral("<Partner"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<Level>"))) << "equal to its declared default";
    EXPECT_TRUE(text.contains(QStringLiteral("<Count>0</Count>"))) << "no default declared: written even at 0";
    writer.SkipProperty = [](const QObject *, const QString &property) { return property == QLatin1String("Ratio"); };
    EXPECT_FALSE(writer.WriteToString(form.get()).contains(QStringLiteral("<Ratio>"))) << "a skipped property is left out";
    writer.SkipProperty = nullptr;
    EXPECT_FALSE(text.contains(QStringLiteral("<Tag>"))) << "Tag 0 is its default";
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("<list-item/>|<list-item>\\s*</list-item>"))));

    auto fresh = makeForm();
    TXDnXmlReader reader;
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
    const QString one = writer.WriteToString(&form);
    const QString two = writer.WriteToString(&form);
    EXPECT_TRUE(one.contains(QStringLiteral("ID=\"1\"")));
    EXPECT_TRUE(two.contains(QStringLiteral("ID=\"2\"")));

    TXDnXmlDictionary shared;
    writer.SetDictionary(&shared);
    const QString three = writer.WriteToString(&form);
    EXPECT_EQ(writer.WriteToString(&form), three) << "the same object in one dictionary keeps its ID";

    writer.OnGetNewId = [](QObject *) { return QString(); };
    TfrmXmlTest other;
    EXPECT_THROW(writer.WriteToString(&other), XmlError);
}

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
    dictionary.Clear();
    EXPECT_EQ(dictionary.NewId(), QStringLiteral("8"));
    {
        QObject gone;
        dictionary.Add(&gone, QStringLiteral("x"));
    }
    EXPECT_EQ(dictionary.ObjectOf(QStringLiteral("x")), nullptr) << "a freed object leaves the table";
}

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

    EXPECT_EQ(FindListMapper(&components::TStringList::staticMetaObject)->create, TXDnXmlTStringListMapper::Class.create);
    EXPECT_EQ(FindListMapper(&components::Collection::staticMetaObject)->create, TXDnXmlTCollectionMapper::Class.create);
    EXPECT_EQ(FindListMapper(&components::TForm::staticMetaObject), nullptr);
    EXPECT_THROW(RegisterListMapper(&components::TList::staticMetaObject, TXDnXmlTListMapper::Class), XmlError);

    EXPECT_EQ(PropMapperCount(&TXmlHolder::staticMetaObject), 1);
    RegisterPropMapper(&TXmlHolder::staticMetaObject, TXDnXmlRttiObjPropMapper::Class);
    EXPECT_EQ(PropMapperCount(&TXmlHolder::staticMetaObject), 2);
    EXPECT_EQ(PropMapperCount(&components::TForm::staticMetaObject), 1);
    UnregisterPropMapper(TXDnXmlRttiObjPropMapper::Class);
    EXPECT_EQ(PropMapperCount(&TXmlHolder::staticMetaObject), 0);
    TXDnXmlWriter writer;
    EXPECT_THROW(writer.WriteToString(&holder), XmlError) << "no mapper: cannot write";
    RegisterPropMapper(&QObject::staticMetaObject, TXDnXmlRttiObjPropMapper::Class);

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
    reader.ReadFromString(xml, &a);
    reader.ReadFromString(xml, &b);
    EXPECT_EQ(a.caption(), QStringLiteral("A"));
    EXPECT_EQ(b.caption(), QStringLiteral("B"));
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
    EXPECT_TRUE(bytes.contains("caff\xe8 \x80 &#1046;"));
}
