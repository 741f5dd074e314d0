/*
 * Checks the loading of the machines file, the getters and setters of the park and machines tables
 * read from it, the record of TabCnc calls, and the error messages of the file parser. The fixture
 * saves the current settings path and points it at an empty temporary folder; each test then
 * writes and loads machines.json there, and TearDown puts the old path back. The getters answer
 * from whatever the last load produced, and a failed load leaves the park empty. The parser cases
 * call parseMachinesFile directly on the bytes and check the error text, including the place given
 * in parentheses.
 */
#include "platform/corlith/corlith_machines.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"
#include "platform/corlith/machinepark.h"
#include "testsupport/testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the settings folder at a temporary folder holding a machines file, and back.
class MachinesFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // corlith::text fills a buffer through the lambda and returns the path as a QString, which
        // is kept so that TearDown can restore it.
        m_previous = corlith::text([](char *b, int n) { return GetIniPathSETUP(b, n); });
        ASSERT_TRUE(m_dir.isValid());
        SetIniPathSETUP(m_dir.path().toUtf8().constData());
    }
    void TearDown() override { SetIniPathSETUP(m_previous.toUtf8().constData()); }
    void writeMachines(const QByteArray &json)
    {
        ASSERT_TRUE(testsupport::writeAll(m_dir.filePath(QStringLiteral("machines.json")), json));
        (void)corlith::loadMachinesFile(m_dir.filePath(QStringLiteral("machines.json")));
    }
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace

TEST_F(MachinesFolder, ExampleFileFillsBothTables)
{
    const QByteArray example = testsupport::readAll(testsupport::sourcePath(QStringLiteral("examples/settings/machines.json")));
    ASSERT_FALSE(example.isEmpty());
    writeMachines(example);
    EXPECT_EQ(GetNumMacchine(), 4);
    EXPECT_EQ(GetNumParcoMacchine(), 9);
    // Slot 2 of the park is empty, so its record id is -1 and its description is an empty string.
    EXPECT_EQ(GetIdRecMacchina(CORLITH_TABLE_PARK, 2), -1); // the empty slot
    EXPECT_STREQ(GetDescrParco(CORLITH_TABLE_PARK, 2), "");
    EXPECT_STREQ(GetDescrParco(CORLITH_TABLE_PARK, 0), "VEDOVUVAD");
    EXPECT_EQ(GetTipoMacchina(CORLITH_TABLE_PARK, 0), corlith::TPM_BANCO);
    EXPECT_EQ(GetTipoMacchina(CORLITH_TABLE_MACHINES, 1), corlith::TPM_WATERJET);
    EXPECT_DOUBLE_EQ(GetCatAngMin(CORLITH_TABLE_PARK, 0), 5.5);
    EXPECT_EQ(GetEnableGestSpess(CORLITH_TABLE_PARK, 0), 1);
    EXPECT_DOUBLE_EQ(GetMaxLasX(CORLITH_TABLE_MACHINES, 0), 3700);
    // Out of range: neutral values, never a crash.
    EXPECT_EQ(GetIdRecMacchina(CORLITH_TABLE_PARK, 99), -1);
    // A table number that is neither of the known tables, or an index outside a table, gives a
    // neutral value: -1, 0 or an empty string.
    EXPECT_EQ(GetIdRecMacchina(13, 0), -1);
    EXPECT_EQ(GetNumDec(CORLITH_TABLE_PARK, -1), 0);
    // The service value of park slot 0 passes this check, and 0 does not.
    EXPECT_EQ(cncIS_POST_TRAVERSI(GetCodServdat(CORLITH_TABLE_PARK, 0)), 1);
    EXPECT_EQ(cncIS_POST_TRAVERSI(0), 0);
}

TEST_F(MachinesFolder, MissingFileGivesAnEmptyPark)
{
    // Nothing has been written into the new folder, so both tables report no machines.
    EXPECT_EQ(GetNumParcoMacchine(), 0);
    EXPECT_EQ(GetNumMacchine(), 0);
    EXPECT_EQ(GetIdRecMacchina(CORLITH_TABLE_PARK, 0), -1);
}

TEST_F(MachinesFolder, SetterChangesTheSlotAndTextsKeepTheirSize)
{
    writeMachines(R"({"park": [{"TipoMacchina": 1, "DescrParco": "a"}]})");
    SetDescrParco(CORLITH_TABLE_PARK, 0, "0123456789012345678901234567890123456789");
    // A 40-character description is cut to the 32 characters that the slot holds.
    EXPECT_EQ(QByteArray(GetDescrParco(CORLITH_TABLE_PARK, 0)).size(), 32);
}

TEST(TabCnc, RecordsCallsInOrder)
{
    // The calls are recorded across tests, so the list is cleared before this test to start from
    // nothing and cleared again after it so that later tests do not see these calls.
    corlith::clearTabCncCalls();
    SetTabCNCField(9, 1);
    SetTabCNC_CatAngMax(170.5);
    const auto calls = corlith::tabCncCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].index, 9);
    EXPECT_EQ(calls[0].value, 1);
    EXPECT_EQ(calls[1].what, corlith::TabCncCall::What::CatAngMax);
    EXPECT_EQ(calls[1].value, 170.5);
    corlith::clearTabCncCalls();
}

// One parser case: name becomes the test name's suffix, json is the input and message is the exact
// text expected from toString.
struct BadMachines {
    const char *name;
    const char *json;
    const char *message;
};

class MachineFileErrors : public ::testing::TestWithParam<BadMachines> {};

TEST_P(MachineFileErrors, AreReportedWithThePlace)
{
    const auto r = corlith::parseMachinesFile(QByteArray(GetParam().json));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, sys::ErrorCode::BadFormat);
    EXPECT_EQ(r.error().toString(), QString::fromUtf8(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineFileErrors,
    ::testing::Values(
        BadMachines{"NotJson", "{\"park\": [", "unterminated array (offset 10)"},
        BadMachines{"NotAnObject", "[]", "the file must hold one object"},
        BadMachines{"UnknownSection", "{\"parks\": []}", "unknown section \"parks\" (parks)"},
        BadMachines{"TableNotAList", "{\"park\": {}}", "must be a list of machines (park)"},
        BadMachines{"SlotNotAnObject", "{\"park\": [3]}", "a slot must be a machine or null (park[0])"},
        BadMachines{"UnknownField", "{\"park\": [{\"TipoMacchina\": 1, \"Colour\": 2}]}",
                    "unknown field \"Colour\" (park[0])"},
        BadMachines{"UnknownTypeNumber", "{\"park\": [null, {\"TipoMacchina\": 2048}]}",
                    "unknown machine type [2048] (park[1])"},
        BadMachines{"UnknownTypeName", "{\"machines\": [{\"TipoMacchina\": \"TPM_ROBOT\"}]}",
                    "unknown machine type [\"TPM_ROBOT\"] (machines[0])"},
        BadMachines{"TypeZero", "{\"park\": [{\"TipoMacchina\": 0}]}", "unknown machine type [0] (park[0])"},
        BadMachines{"MissingType", "{\"park\": [{\"ID_REC\": 3}]}", "field \"TipoMacchina\" is missing (park[0])"},
        BadMachines{"TextTooLong", "{\"park\": [{\"TipoMacchina\": 1, \"Parity\": \"NO\"}]}",
                    "field \"Parity\" is longer than 1 characters (park[0])"},
        BadMachines{"NumberForText", "{\"park\": [{\"TipoMacchina\": 1, \"DescrCN\": 5}]}",
                    "field \"DescrCN\" must be a text (park[0])"},
        BadMachines{"FractionForInteger", "{\"park\": [{\"TipoMacchina\": 1, \"NumDec\": 1.5}]}",
                    "field \"NumDec\" must be a whole number (park[0])"},
        BadMachines{"TextForFloat", "{\"park\": [{\"TipoMacchina\": 1, \"MaxLasX\": \"big\"}]}",
                    "field \"MaxLasX\" must be a number (park[0])"},
        BadMachines{"NegativeId", "{\"park\": [{\"TipoMacchina\": 1, \"ID_REC\": -1}]}",
                    "ID_REC must not be negative (null marks an empty slot) (park[0])"}),
    [](const auto &row) { return std::string(row.param.name); });

// A valid one-machine file is loaded first, so the test can see a later bad load empty a park that
// was not empty.
TEST_F(MachinesFolder, BadFileEmptiesThePark)
{
    writeMachines(R"({"park": [{"TipoMacchina": 1}]})");
    ASSERT_EQ(GetNumParcoMacchine(), 1);
    QByteArray tooMany = "{\"park\": [";
    // This builds one null slot more than the table holds, each slot after the first preceded by a
    // comma; the whole file is refused and the park is left with no machines.
    for (int i = 0; i < CORLITH_MACHINE_SLOTS + 1; ++i)
        tooMany += i ? ",null" : "null";
    tooMany += "]}";
    writeMachines(tooMany);
    EXPECT_EQ(GetNumParcoMacchine(), 0);
}
