// The library's field classes: the extended type bound from the dictionary, the texts
// each type shows and accepts, the platform's behaviour outside the library's queries,
// and the lookup dialog of a record identifier.
#include "report/access/xbooleanfield.h"
#include "report/access/xbytesfield.h"
#include "report/access/xstringfield.h"
#include "report/access/tests/measurefixture.h"

#include "report/base/enumtexts.h"
#include "report/base/umlib.h"
#include "report/dictionary/structure.h"
#include "report/dictionary/valueeditors.h"

#include "platform/data/databaseerror.h"
#include "testsupport/scriptedprompts.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace accesstest;
using T = TFieldTypeEx;

namespace {

// A dictionary that binds by the extended types of its fields and answers lookups.
class StubDictionary : public IXDictionary {
public:
    // Fields are added without reading a schema.
    class NoSchema : public TKDBInfo {
    public:
        bool IsReady() override { return false; }
    } schema;
    // Holds the groups and fields. Every lookup of the stub and GetDictionaryObject answer from
    // this structure.
    TKDBStructure dict;

    // The schema is attached in the constructor, before any field is added.
    StubDictionary() { dict.SetDatabaseInfo(&schema); }
    // Every group gets the same form name. The filter stays empty unless a lookup test sets it,
    // and the lookup tests check that both values reach the form.
    QString lookupForm = QStringLiteral("FrmCustomers"), lookupFilter;

    // Answers only the IXDictionary identifier and writes the cast pointer to out. Any other
    // identifier returns false and leaves out untouched.
    bool QueryInterface(const QUuid &iid, void **out) override
    {
        if (iid != IXDictionary::iid())
            return false;
        *out = static_cast<IXDictionary *>(this);
        return true;
    }
    // Reuses the group if it is already present, so several fields of ORDERS share one group. It
    // returns the field so that callers can set more properties, such as the lookup table or the
    // edit type.
    TDSField *add(const QString &group, const QString &name, T type)
    {
        TDSFieldGroup *g = dict.FieldGroups().FindGroup(group);
        if (!g) {
            g = new TDSFieldGroup(&dict);
            g->GroupName = group;
            dict.FieldGroups().Add(g);
        }
        TDSField *f = dict.FieldByNameOrCreate(name, group);
        f->SetGroup(g);
        f->DictionaryProp.FieldTypeEx = type;
        return f;
    }
    // Leaves its output empty, so no key field names are reported.
    void GetKeyFieldNamesOfGroup(const QString &, QString &) override {}
    void GetLookupForm(const QString &, QString &name) override { name = lookupForm; }
    void GetLookupFilter(const QString &, QString &text) override { text = lookupFilter; }
    // Matches by field name with kind 0, whatever the group. A field with no entry, such as
    // AREA_UMS or CUSTOMER_KIND, or one that is not a library field, keeps its type.
    void BindField(data::Field *field) override
    {
        if (TDSField *f = dict.FindField(0, field->fieldName()); f && FieldExOf(field))
            FieldExOf(field)->SetDataTypeEx(f->DictionaryProp.FieldTypeEx);
    }
    // These leave their output lists untouched.
    void GetFieldNamesByType(const QString &, QStringList &, data::FieldType) override {}
    void GetFieldNamesByTypeEx(const QString &, QStringList &, TFieldTypeEx) override {}
    QObject *GetDictionaryObject() override { return &dict; }
    TDSField *FindField(int kind, const QString &name) override { return dict.FindField(kind, name); }
    TDSField *FieldByName(int kind, const QString &name, const QString &group) override
    {
        return dict.FieldByName(kind, name, group);
    }
    TDSFieldGroupList *GetGroups() override { return &dict.FieldGroups(); }
    void GetFieldProperties(const QString &, const QString &, QStringList &) override {}
    void GetFieldDisplayNames(const QString &, QStringList &) override {}
    void GetTableNames(int, QStringList &) override {}
};

// A lookup form that confirms with a chosen value and records what it was shown.
class StubLookupForms : public IXLookupFormFactory {
public:
    // Returned from ShowLookupForm. 1 is treated as confirmation in the lookup tests and 2 as
    // cancellation.
    int answer = 1;
    QVariant chosen;
    QString form, table;
    QVariant values;
    int mode = -1, shown = 0;

    bool QueryInterface(const QUuid &, void **) override { return false; }
    // Records the form name, the values, the mode and the table of each call, counts the calls,
    // and hands the preset choice back through result.
    int ShowLookupForm(const QString &formName, const QVariant &v, int m, const QString &tableName,
                       QVariant &result) override
    {
        ++shown;
        form = formName;
        values = v;
        mode = m;
        table = tableName;
        result = chosen;
        return answer;
    }
};

// A query of the library's fields: ORDERS with a customer lookup, a label, a state, a
// quantity, an area with its unit-system companion, a code and an identifier.
class XFields : public MeasureFixture {
protected:
    // The query is closed so that fields can be added, then reopened and appended. As a result,
    // every test starts on a new record.
    void SetUp() override
    {
        MeasureFixture::SetUp();
        use({"en_US", "MM"});
        query.close();
        query.SetTableName(QStringLiteral("ORDERS"));
        query.setDictionary(&dictionary);
        dictionary.add(QStringLiteral("ORDERS"), QStringLiteral("ID_CUSTOMERS"), T::ftLookupID)
            ->DictionaryProp.LookupTable = QStringLiteral("CUSTOMERS");
        TDSField *label = dictionary.add(QStringLiteral("ORDERS"), QStringLiteral("PRIORITY"), T::ftLabelInteger);
        label->SetEditType(TDSEditType::etList);
        auto *list = dynamic_cast<TDSListEditor *>(label->ValueEditor());
        // Values and Items pair by position: "1" goes with Low and "2" with High, so the text High
        // stores 2.
        list->Values = QStringList{QStringLiteral("1"), QStringLiteral("2")};
        list->Items = QStringList{QStringLiteral("Low"), QStringLiteral("High")};
        dictionary.add(QStringLiteral("ORDERS"), QStringLiteral("STATE"), T::ftStatoCom);
        dictionary.add(QStringLiteral("ORDERS"), QStringLiteral("PIECES"), T::ftUMQta);
        dictionary.add(QStringLiteral("ORDERS"), QStringLiteral("AREA"), T::ftUmArea);
        dictionary.add(QStringLiteral("ORDERS"), QStringLiteral("ROT"), T::ftTipoRotaz);
        dictionary.add(QStringLiteral("ORDERS"), QStringLiteral("GUID"), T::ftUniqueID);
        // AREA_UMS and CUSTOMER_KIND have no dictionary entry. AREA_UMS only serves as the area's
        // unit-system companion, and CUSTOMER_KIND as the lookup filter field.
        for (const char *name : {"ID_CUSTOMERS", "PRIORITY", "STATE", "PIECES", "AREA_UMS", "CUSTOMER_KIND"})
            add(std::make_unique<TXIntegerField>(QString::fromLatin1(name)));
        add(std::make_unique<TXFloatField>(QStringLiteral("AREA")));
        add(std::make_unique<TXStringField>(QStringLiteral("ROT")));
        add(std::make_unique<TXBytesField>(QStringLiteral("GUID")));
        query.open();
        query.append();
    }

    // A cast to a reference throws std::bad_cast if the field has another class, which fails the
    // test.
    template <class F>
    F &field(const char *name) { return dynamic_cast<F &>(query.fieldByName(QString::fromLatin1(name))); }

    // Keeps each added field so that bindAll can call Loaded on it later.
    void add(std::unique_ptr<data::Field> f)
    {
        auto *x = dynamic_cast<TXCustomField *>(&query.addField(std::move(f)));
        bound.push_back(x);
    }
    // Loaded is what asks the dictionary to bind. Fields that were never loaded keep their
    // original type.
    void bindAll()
    {
        for (TXCustomField *f : bound)
            f->Loaded();
    }

    StubDictionary dictionary;
    std::vector<TXCustomField *> bound;
};

// Without custom fields, loading leaves types original and values plain. With them, STATE and
// PIECES take their dictionary types, and PIECES shows and parses "pz" texts.
TEST_F(XFields, TypesComeFromTheDictionaryOnlyInQueriesOfCustomFields)
{
    query.SetUseCustomFields(false);
    bindAll();
    EXPECT_EQ(field<TXIntegerField>("STATE").DataTypeEx(), T::ftOriginal);
    query.fieldByName(QStringLiteral("PIECES")).setAsInteger(5);
    EXPECT_EQ(query.fieldByName(QStringLiteral("PIECES")).displayText(), QStringLiteral("5"));

    query.SetUseCustomFields(true);
    bindAll();
    EXPECT_EQ(field<TXIntegerField>("STATE").DataTypeEx(), T::ftStatoCom);
    EXPECT_EQ(field<TXIntegerField>("STATE").alignment(), data::FieldAlignment::Left);
    EXPECT_EQ(field<TXFloatField>("AREA").tag(), 1) << "an area's unit system is the field tagged 2";
    EXPECT_EQ(query.fieldByName(QStringLiteral("PIECES")).displayText(), QStringLiteral("5 pz"));
    query.fieldByName(QStringLiteral("PIECES")).setText(QStringLiteral("7 pz"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("PIECES")).asInteger(), 7);

    // A type set on the form is not overridden by the dictionary.
    field<TXIntegerField>("CUSTOMER_KIND").SetDataTypeEx(T::ftStatoOrd);
    field<TXIntegerField>("CUSTOMER_KIND").Loaded();
    EXPECT_EQ(field<TXIntegerField>("CUSTOMER_KIND").DataTypeEx(), T::ftStatoOrd);
}

// In a MemTable the extended type changes nothing: 12.5 is stored and shown as typed, with no
// unit.
TEST_F(XFields, OutsideTheLibrarysQueriesTheyArePlatformFields)
{
    data::MemTable plain;
    plain.addField(std::make_unique<TXFloatField>(QStringLiteral("L")));
    plain.createDataSet();
    plain.append();
    auto &l = dynamic_cast<TXFloatField &>(plain.fieldByName(QStringLiteral("L")));
    l.SetDataTypeEx(T::ftUmLunghezza);
    l.setText(QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(l.asFloat(), 12.5);
    EXPECT_EQ(l.displayText(), QStringLiteral("12.5"));
}

// Tag 2 marks AREA_UMS as the area's companion. While it is null, the area shows in m², rounded to
// three decimals. With value 2 it shows in ft²: 0.9290304 m² divided by 0.09290304 m² per ft²
// gives 10.00.
TEST_F(XFields, AreaShownInTheSystemOfItsTagCompanion)
{
    bindAll();
    auto &area = field<TXFloatField>("AREA");
    query.fieldByName(QStringLiteral("AREA_UMS")).setTag(2);
    area.setAsFloat(0.9290304);
    EXPECT_EQ(area.displayText(), QStringLiteral("0.929 m²")) << "rounded as its unit shows it";
    query.fieldByName(QStringLiteral("AREA_UMS")).setAsInteger(2);
    EXPECT_EQ(area.displayText(), QStringLiteral("10.00 ft²"));
}

// Texts map through the list editor's Items to Values. Only a text found in Items changes the
// stored value.
TEST_F(XFields, LabelsStoreOnlyWhatTheListHolds)
{
    bindAll();
    auto &priority = field<TXIntegerField>("PRIORITY");
    priority.setText(QStringLiteral("High"));
    EXPECT_EQ(priority.asInteger(), 2);
    EXPECT_EQ(priority.displayText(), QStringLiteral("High"));
    priority.setText(QStringLiteral("Urgent"));
    EXPECT_EQ(priority.asInteger(), 2) << "a label that is not in the list stores nothing";
    priority.setAsInteger(9);
    EXPECT_EQ(priority.displayText(), QStringLiteral("9")) << "a value without label shows as it is";
}

// Each code from 0 to 3 shows a non-empty text that parses back to the same code. After the loop
// the value is 3, which the rejected text leaves in place, and an empty text sets null.
TEST_F(XFields, EnumerationsRoundTripAndRefuseUnknownTexts)
{
    bindAll();
    auto &state = field<TXIntegerField>("STATE");
    for (int c = 0; c < 4; ++c) {
        state.setAsInteger(c);
        const QString text = state.displayText();
        ASSERT_FALSE(text.isEmpty()) << c;
        state.clear();
        state.setText(text);
        EXPECT_EQ(state.asInteger(), c) << text.toStdString();
    }
    EXPECT_EQ(errorOf([&] { state.setText(QStringLiteral("no such state")); }), QStringLiteral("Wrong input"));
    EXPECT_EQ(state.asInteger(), 3);
    state.setText(QString());
    EXPECT_TRUE(state.isNull());

    auto &rot = field<TXStringField>("ROT");
    // The text is stored without its "Ruota " prefix, and the display adds the prefix back.
    rot.setText(QStringLiteral("Ruota XY"));
    EXPECT_EQ(rot.asString(), QStringLiteral("XY"));
    EXPECT_EQ(rot.displayText(), QStringLiteral("Ruota XY"));
}

// UNIT is added after closing, then the query is reopened and appended. The label is bound by the
// type set here, before binding, not by the dictionary.
TEST_F(XFields, UnitsIdentifiersAndPlainProperties)
{
    query.close();
    add(std::make_unique<TXIntegerField>(QStringLiteral("UNIT")));
    query.open();
    query.append();
    bindAll();
    auto &u = field<TXIntegerField>("UNIT");
    u.SetDataTypeEx(T::ftUM);
    u.setText(QStringLiteral("inch"));
    EXPECT_EQ(u.asInteger(), 2);
    EXPECT_EQ(u.displayText(), GetUMLinearText(2));
    u.setText(QStringLiteral("nonsense"));
    EXPECT_EQ(u.asInteger(), GetDefaultUM()) << "an unknown unit falls back on the user's";

    auto &guid = field<TXBytesField>("GUID");
    // In the display, the bytes of the first three groups are reversed (00112233 becomes 33221100,
    // 4455 becomes 5544, 6677 becomes 7766). The last two groups keep their order, in upper case
    // within braces.
    guid.setValue(data::Variant(QVariant(QByteArray::fromHex("00112233445566778899aabbccddeeff"))));
    EXPECT_EQ(guid.displayText(), QStringLiteral("{33221100-5544-7766-8899-AABBCCDDEEFF}"));

    auto &customer = field<TXIntegerField>("ID_CUSTOMERS");
    customer.SetDefaultFx(QStringLiteral("[%CODE]"));
    EXPECT_EQ(customer.DefaultFx(), QString()) << "only descriptor fields take a formula";
    // A standalone field, outside the query. LookupQueryField and DisplayLongText read and write
    // the same value.
    TXStringField name(QStringLiteral("NAME"));
    name.SetLookupQueryField(QStringLiteral("Customer name"));
    EXPECT_EQ(name.GetDisplayLongText(), QStringLiteral("Customer name"));
    name.SetDisplayLongText(QStringLiteral("Name"));
    EXPECT_EQ(name.LookupQueryField(), QStringLiteral("Name"));
    EXPECT_THROW(customer.SetLookupSourceFields(QStringLiteral("ID")), data::DatabaseError)
        << "the dataset is open";
}

// With the descriptor type set, setText does not store the typed number, so the 4 set before
// stays.
TEST_F(XFields, DescriptorFieldsIgnoreTypedText)
{
    bindAll();
    auto &customer = field<TXIntegerField>("ID_CUSTOMERS");
    customer.SetDataTypeEx(T::ftDescriptor);
    customer.setAsInteger(4);
    customer.setText(QStringLiteral("12"));
    EXPECT_EQ(customer.asInteger(), 4);
}

// ID_CUSTOMERS is posted with 3, so each test starts in Browse. The form will answer 8. The
// handler returned by ConnectLookup is the entry point that each test calls with a control, or
// with none.
class XFieldsLookup : public XFields {
protected:
    void SetUp() override
    {
        XFields::SetUp();
        bindAll();
        query.fieldByName(QStringLiteral("ID_CUSTOMERS")).setAsInteger(3);
        query.post();
        forms.chosen = 8;
        handler = field<TXIntegerField>("ID_CUSTOMERS").ConnectLookup(&forms, &customers);
        customers.addFieldDef(QStringLiteral("ID"), data::FieldType::ftInteger);
        customers.createDataSet();
    }
    StubLookupForms forms;
    data::MemTable customers;
    std::function<void(QObject *)> handler;
};

// An editable control opens the form in mode 2 with the current value 3 and the query's table. The
// confirmed 8 is then posted, leaving the query in Browse.
TEST_F(XFieldsLookup, ConfirmedChoiceIsPosted)
{
    QLineEdit combo;
    handler(&combo);
    EXPECT_EQ(forms.form, QStringLiteral("FrmCustomers"));
    EXPECT_EQ(forms.mode, 2);
    EXPECT_EQ(forms.values.toInt(), 3);
    EXPECT_EQ(forms.table, QStringLiteral("ORDERS"));
    EXPECT_EQ(query.state(), data::DataSetState::Browse);
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID_CUSTOMERS")).asInteger(), 8);
}

// With a filter field named, the form gets mode 5 and a list of name and value pairs for the
// lookup field and the filter field, taken from the posted record.
TEST_F(XFieldsLookup, FilterFieldOfTheQueryIsHandedToTheForm)
{
    dictionary.lookupFilter = QStringLiteral("CUSTOMER_KIND");
    query.edit();
    query.fieldByName(QStringLiteral("CUSTOMER_KIND")).setAsInteger(5);
    query.post();
    // A null control does not stop the form from opening.
    handler(nullptr);
    EXPECT_EQ(forms.mode, 5);
    EXPECT_EQ(forms.values.toList(),
              (QVariantList{QStringLiteral("ID_CUSTOMERS"), 3, QStringLiteral("CUSTOMER_KIND"), 5}));
}

// A read-only edit, a disabled control and a disabled lookup each keep the form from opening.
TEST_F(XFieldsLookup, DisabledOrReadOnlyControlsOpenNothing)
{
    QLineEdit readOnly;
    readOnly.setReadOnly(true);
    handler(&readOnly);
    QCheckBox disabled;
    disabled.setEnabled(false);
    handler(&disabled);
    field<TXIntegerField>("ID_CUSTOMERS").SetEnableLookup(false);
    handler(nullptr);
    EXPECT_EQ(forms.shown, 0);
}

// The BeforePost handler throws, so posting fails. Its text is shown in one message, and the query
// stays in Edit holding the chosen 8.
TEST_F(XFieldsLookup, RefusedPostIsReportedAndTheChoiceKept)
{
    testsupport::ScriptedPrompts prompts;
    query.setHandler(data::DataSetEvent::BeforePost,
                     [](data::DataSet &) { throw data::DatabaseError(QStringLiteral("customer 8 is locked")); });
    handler(nullptr);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().text.contains(QStringLiteral("customer 8 is locked")))
        << prompts.messages().front().text.toStdString();
    EXPECT_EQ(query.state(), data::DataSetState::Edit);
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID_CUSTOMERS")).asInteger(), 8);
}

// Answer 2 shows the form once, but the query stays in Browse with the original 3.
TEST_F(XFieldsLookup, CancelledFormChangesNothing)
{
    forms.answer = 2;
    handler(nullptr);
    EXPECT_EQ(forms.shown, 1);
    EXPECT_EQ(query.state(), data::DataSetState::Browse);
    EXPECT_EQ(query.fieldByName(QStringLiteral("ID_CUSTOMERS")).asInteger(), 3);
}

} // namespace
