/*
 * Tests the display names of the extended field types in both directions and their single-byte
 * form, the names and ordinals of the platform field types, and the lookup of interfaces by
 * identifier through QueryInterface.
 */
#include "report/dictionary/datalayerinterfaces.h"

#include "platform/data/fieldtype.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

TEST(FieldTypeEx, DisplayNamesRunInMemberOrder)
{
    // Each name is checked in both directions and must match exactly, including the trailing blank
    // of "UM Giro " and the non-ASCII characters.
    const std::pair<TFieldTypeEx, const char *> cases[] = {
        {TFieldTypeEx::ftOriginal, "Original"},
        {TFieldTypeEx::ftUmLunghezzaTempo2, "UM Lunghezza/Tempo\u00B2"},
        {TFieldTypeEx::ftUM, "ID U.Misura"},
        {TFieldTypeEx::ftUmGiro, "UM Giro "},
        {TFieldTypeEx::ftUmGroup, "ID S.Misure"},
        {TFieldTypeEx::ftDescriptor, "Descrittore record"},
        {TFieldTypeEx::ftParentID, "Padre"},
        {TFieldTypeEx::ftUMFloat, "UM Float"},
        {TFieldTypeEx::ftUmTempo2, "UM Tempo\u00B2"},
        {TFieldTypeEx::ftUMQta, "UM Qt\u00E0"},
        {TFieldTypeEx::ftUmDivisaCalc, "UM Divisa Calcolo"},
    };
    for (const auto &[type, name] : cases) {
        EXPECT_EQ(FieldTypeExDisplayName(type), QString::fromUtf8(name)) << static_cast<int>(type);
        EXPECT_EQ(FieldTypeExFromDisplayName(QString::fromUtf8(name)), type);
    }
    // ftUmDivisaCalc is the last member; one past it has no display name.
    EXPECT_EQ(static_cast<int>(TFieldTypeEx::ftUmDivisaCalc), FieldTypeExCount - 1);
    EXPECT_TRUE(FieldTypeExDisplayName(static_cast<TFieldTypeEx>(FieldTypeExCount)).isEmpty());
    // The ordinal mapping differs from member order: 38 gives ftOriginal and 14 gives ftID.
    EXPECT_EQ(FieldTypeExFromOrdinal(38), TFieldTypeEx::ftOriginal);
    EXPECT_EQ(FieldTypeExFromOrdinal(14), TFieldTypeEx::ftID);
}

// Decoding each type's bytes as Windows-1252 must give its display name. The loop is skipped when
// the Qt build has no such codec, while the single ftUMQta byte check always runs.
TEST(FieldTypeEx, BytesAreWindowsWestern)
{
    EXPECT_EQ(FieldTypeExDisplayNameBytes(TFieldTypeEx::ftUMQta), QByteArray("UM Qt\xE0"));
    QStringDecoder cp1252("Windows-1252");
    if (cp1252.isValid()) {
        for (int i = 0; i < FieldTypeExCount; ++i) {
            const auto t = static_cast<TFieldTypeEx>(i);
            EXPECT_EQ(QString(cp1252.decode(FieldTypeExDisplayNameBytes(t))), FieldTypeExDisplayName(t));
        }
    }
}

// Pins three ordinals and the last member, and checks that every type's name maps back to the
// type. Lookup by name ignores case ("FTMEMO"), and an unknown name gives ftUnknown.
TEST(PlatformFieldTypes, NamesAndOrdinals)
{
    using data::FieldType;
    EXPECT_EQ(static_cast<int>(FieldType::ftString), 1);
    EXPECT_EQ(static_cast<int>(FieldType::ftInteger), 3);
    EXPECT_EQ(static_cast<int>(FieldType::ftFloat), 6);
    EXPECT_EQ(static_cast<int>(FieldType::ftOraInterval), data::fieldTypeCount - 1);
    for (int i = 0; i < data::fieldTypeCount; ++i) {
        const FieldType t = data::fieldTypeFromOrdinal(i);
        EXPECT_EQ(data::fieldTypeFromName(data::fieldTypeName(t)), t) << i;
    }
    EXPECT_EQ(data::fieldTypeName(FieldType::ftWideString), QStringLiteral("ftWideString"));
    EXPECT_EQ(data::fieldTypeFromName(QStringLiteral("FTMEMO")), FieldType::ftMemo);
    EXPECT_EQ(data::fieldTypeFromName(QStringLiteral("ftNothing")), FieldType::ftUnknown);
}

namespace {

// An object offering two interfaces, as the query and the connection do.
class TwoFaces : public QObject, public IXDescriptorHost, public IXComponentDynamicIcon {
public:
    // Fills out with this object cast to the interface asked for. An unknown identifier returns
    // false and leaves out untouched.
    bool QueryInterface(const QUuid &iid, void **out) override
    {
        if (iid == IXDescriptorHost::iid()) {
            *out = static_cast<IXDescriptorHost *>(this);
            return true;
        }
        if (iid == IXComponentDynamicIcon::iid()) {
            *out = static_cast<IXComponentDynamicIcon *>(this);
            return true;
        }
        return false;
    }
    // Counts the calls, so the test can see that a call through the found interface reached this
    // object.
    int AddDescriptor(TDescriptorFx *) override { return ++added; }
    int RemoveDescriptor(TDescriptorFx *) override { return 0; }
    TDescriptorFxList *GetDescriptors() override { return nullptr; }
    void GetIconState(bool &editable, bool &refreshable, QColor &colour) override
    {
        editable = true;
        refreshable = false;
        colour = QColor(0xC0, 0xDC, 0xC0);
    }
    int added = 0;
};

} // namespace

// data::supports finds both interfaces of one object and gives null for an interface the object
// does not offer, and for a plain QObject. The last check pins the identifier of IXDataSet.
TEST(DataLayerInterfaces, ObjectsOfferInterfacesByIdentifier)
{
    TwoFaces object;
    QObject *asComponent = &object;
    IXDescriptorHost *host = data::supports<IXDescriptorHost>(asComponent);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->AddDescriptor(nullptr), 1);
    IXComponentDynamicIcon *icon = data::supports<IXComponentDynamicIcon>(asComponent);
    ASSERT_NE(icon, nullptr);
    bool editable = false, refreshable = true;
    QColor colour;
    icon->GetIconState(editable, refreshable, colour);
    EXPECT_TRUE(editable);
    EXPECT_EQ(data::supports<IXDataSet>(asComponent), nullptr);
    QObject plain;
    EXPECT_EQ(data::supports<IXDataSet>(&plain), nullptr);
    EXPECT_EQ(IXDataSet::iid(), QUuid(QStringLiteral("{0C7EA7F2-5E10-4B46-B305-E061D84C2416}")));
}
