/*
 * Tests TMachineSet, a cursor over the slots of the park or machine table that keeps only machines
 * matching a machine-type bit mask, using park files from MachineFolder. It covers how type
 * members map to masks and back, which slots a mask selects, the cursor before Open and past the
 * end, the static field table, ordering by a text field and filtering by field values.
 * ScriptedPrompts captures the messages the set raises so they can be counted and read.
 */
#include "report/reports/machineset.h"

#include "machinefixture.h"
#include "platform/corlith/corlith_machines.h"
#include "testsupport/scriptedprompts.h"

#include <gtest/gtest.h>

namespace {

// Slot numbers are positions in the park, empty ones included, so gaps show which slots were
// skipped.
QList<int> slotList(TMachineSet &set)
{
    QList<int> out;
    for (set.First(); !set.Eof(); set.Next())
        out << set.CurrentSlot();
    return out;
}

QStringList values(TMachineSet &set, const QString &field)
{
    QStringList out;
    for (set.First(); !set.Eof(); set.Next())
        out << set.GetStringValue(field);
    return out;
}

} // namespace

TEST(MachineSetTypes, MaskReadsBackAsItsMember)
{
    TMachineSet set;
    EXPECT_EQ(set.TableType(), TMachineSet::ttMacchine);
    EXPECT_EQ(set.MachineType(), TMachineSet::mtBanchiWaterJet);
    // Composite members are sums of single bits, e.g. mtPiegacanalina 260 = 4 + 256 and
    // mtBanchiWaterJet 553 = 1 + 8 + 32 + 512.
    const std::pair<TMachineSet::TMachineType, int> masks[] = {
        {TMachineSet::mtBanco, 1},           {TMachineSet::mtPiegacanalina, 260},
        {TMachineSet::mtStratificato, 2},    {TMachineSet::mtCam, 8},
        {TMachineSet::mtInglesina, 16},      {TMachineSet::mtWaterJet, 32},
        {TMachineSet::mtAsmVetroCamera, 64}, {TMachineSet::mtAsmInterno, 128},
        {TMachineSet::mtAllNoBanchi, 476},   {TMachineSet::mtAll, 1023},
        {TMachineSet::mtBanchiWaterJet, 553}, {TMachineSet::mtBCeramica, 512},
    };
    for (const auto &[type, mask] : masks) {
        set.SetMachineType(type);
        EXPECT_EQ(set.TypeMask(), mask);
        EXPECT_EQ(set.MachineType(), type);
    }
    // Either bit of the bending machines reads back as their member; any unlisted mask
    // as mtBanco.
    for (const int mask : {4, 256, 260}) {
        set.SetTypeMask(mask);
        EXPECT_EQ(set.MachineType(), TMachineSet::mtPiegacanalina) << mask;
    }
    // 3 = 1 + 2 matches no listed member and, like 0 and 1000, reads back as mtBanco.
    for (const int mask : {0, 3, 1000}) {
        set.SetTypeMask(mask);
        EXPECT_EQ(set.MachineType(), TMachineSet::mtBanco) << mask;
    }
}

TEST(MachineSetSelection, BanchiWaterJetTakesOnlyItsBitsAndSkipsEmptySlots)
{
    MachineFolder folder(MachineFolder::park({{1, "banco", "x"},
                                              {2, "strat", "x"},
                                              {8, "cam", "x"},
                                              {0, "", ""},
                                              {32 + 1, "banco+wj", "x"},
                                              {512, "ceramica", "x"},
                                              {512 + 2, "cer+strat", "x"},
                                              {4, "piega", "x"}}));
    // Mask 553: slot 6 (514 = 512 + 2) is dropped since bit 2 is outside the mask while slot 4 (33
    // = 32 + 1) is kept; slot 3 is null and slot 1 and slot 7 lie outside it.
    TMachineSet set(nullptr, TMachineSet::ttParco, TMachineSet::mtBanchiWaterJet);
    set.Open();
    EXPECT_EQ(slotList(set), (QList<int>{0, 2, 4, 5}));
    EXPECT_EQ(set.Count(), 4);

    TMachineSet piega(nullptr, TMachineSet::ttParco, TMachineSet::mtPiegacanalina);
    piega.Open();
    EXPECT_EQ(slotList(piega), (QList<int>{7}));

    // The default set reads the machine table, which this folder leaves empty.
    TMachineSet table; // the machine table holds nothing here
    table.Open();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.CurrentSlot(), -1);
}

TEST(MachineSetCursor, InactiveSetRefusesMovesAndReadsNeutralValues)
{
    MachineFolder folder(MachineFolder::park({{1, "banco", "x"}}));
    testsupport::ScriptedPrompts prompts;
    TMachineSet set(nullptr, TMachineSet::ttParco, TMachineSet::mtBanco);
    // Before Open, First and Next each raise one prompt and move nothing.
    set.First();
    set.Next();
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("Tabella non aperta"));
    // Not eof yet empty: an unopened set reports no end but has no rows.
    EXPECT_FALSE(set.Eof());
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.CurrentSlot(), -1);
    EXPECT_EQ(set.GetIntValue(QStringLiteral("NumDec")), 0);

    set.Open();
    // Names match ignoring case; NumDec is 1 because the park builder gives slot 0 id 1.
    EXPECT_EQ(set.GetIntValue(QStringLiteral("numdec")), 1);
    EXPECT_EQ(set.GetFloatValue(QStringLiteral("MaxLasX")), 1.5);
    EXPECT_EQ(set.GetStringValue(QStringLiteral("DescrParco")), QStringLiteral("banco"));
    // A text field read as an integer gives 0, and an unknown name gives a null string.
    EXPECT_EQ(set.GetIntValue(QStringLiteral("DescrParco")), 0);  // wrong type
    EXPECT_EQ(set.GetStringValue(QStringLiteral("Nope")), QString());
    EXPECT_EQ(set.GetFieldValue(3).typeId(), QMetaType::QString);
    EXPECT_EQ(set.GetFieldValue(0).typeId(), QMetaType::Int);
    EXPECT_EQ(set.GetFieldValue(41).typeId(), QMetaType::Double);
    // Fields run 0 to 113, so index 114 gives an invalid QVariant.
    EXPECT_FALSE(set.GetFieldValue(114).isValid());
    set.Next();
    EXPECT_TRUE(set.Eof());
    // Past the last slot, reads fall back to the neutral 0.
    EXPECT_EQ(set.GetIntValue(QStringLiteral("NumDec")), 0);
    set.Close();
    EXPECT_EQ(set.CurrentSlot(), -1);
}

TEST(MachineSetFields, TableOfFieldsByNameIgnoringCase)
{
    // Lookups ignore case; an unknown name gives index -1 and kind 0.
    EXPECT_EQ(TMachineSet::FieldIndex(QStringLiteral("descrparco")), 3);
    EXPECT_EQ(TMachineSet::FieldIndex(QStringLiteral("EBordaturaTeste")), 113);
    EXPECT_EQ(TMachineSet::FieldIndex(QStringLiteral("Missing")), -1);
    EXPECT_EQ(TMachineSet::FieldKind(QStringLiteral("Parity")), 1);
    EXPECT_EQ(TMachineSet::FieldKind(QStringLiteral("AlgIdx")), 3);
    EXPECT_EQ(TMachineSet::FieldKind(QStringLiteral("AngMin_ConCat")), 6);
    EXPECT_EQ(TMachineSet::FieldKind(QStringLiteral("Missing")), 0);
    const TFieldStructure s = TMachineSet::GetFieldStructure(89);
    EXPECT_EQ(s.FieldName, QStringLiteral("ExPreP"));
    EXPECT_EQ(s.Size, 255);
    EXPECT_EQ(s.DataType, 1);
    EXPECT_NE(s.GetString, nullptr);
    EXPECT_NE(s.SetString, nullptr);
    // Out-of-range indices, 114 or -1, give an empty structure.
    EXPECT_EQ(TMachineSet::GetFieldStructure(114).DataType, 0);
    EXPECT_TRUE(TMachineSet::GetFieldStructure(-1).FieldName.isEmpty());

    // ID_REC is never written: its setter only reports the refused operation.
    MachineFolder folder(MachineFolder::park({{1, "banco", "x"}}));
    testsupport::ScriptedPrompts prompts;
    const TFieldStructure id = TMachineSet::GetFieldStructure(0);
    id.SetInt(12, 0, 77);
    // The call raises exactly one prompt, and the id read back below is still 1, the value the
    // park file gave the first slot.
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(GetIdRecMacchina(12, 0), 1);
}

TEST(MachineSetOrder, TextOrderIgnoresCaseAndKeepsEmptyValuesFirst)
{
    MachineFolder folder(MachineFolder::park(
        {{1, "b", "x"}, {1, "A", "x"}, {1, "a", "x"}, {1, "B", "x"}, {1, "", "x"}}));
    TMachineSet set(nullptr, TMachineSet::ttParco, TMachineSet::mtBanco);
    set.Open();
    set.SetOrderField(QStringLiteral("DescrParco"));
    // Sorting needs both an order field and SetOrder(true).
    set.SetOrder(true);
    EXPECT_TRUE(set.Order());
    const QStringList ordered = values(set, QStringLiteral("DescrParco"));
    ASSERT_EQ(ordered.size(), 5);
    // The empty name comes first; within a letter only case is ignored, so A and a may come in
    // either order and only the lowered text is checked.
    EXPECT_EQ(ordered[0], QString());
    EXPECT_EQ(ordered[1].toLower(), QStringLiteral("a"));
    EXPECT_EQ(ordered[2].toLower(), QStringLiteral("a"));
    EXPECT_EQ(ordered[3].toLower(), QStringLiteral("b"));
    EXPECT_EQ(ordered[4].toLower(), QStringLiteral("b"));

    // An integer order field leaves the order as it is; Order false restores slot order.
    set.SetOrderField(QStringLiteral("NumDec"));
    set.SetOrder(true);
    // SetOrder(true) with the integer field keeps the text order from before rather than
    // re-sorting.
    EXPECT_EQ(values(set, QStringLiteral("DescrParco")), ordered);
    set.SetOrder(false);
    EXPECT_FALSE(set.Order());
    // With ordering off the walk is back in plain slot order.
    EXPECT_EQ(slotList(set), (QList<int>{0, 1, 2, 3, 4}));
}

TEST(MachineSetFilter, ConditionsByTypeWithTextIgnoringCase)
{
    MachineFolder folder(MachineFolder::park(
        {{1, "uno", "VELMORA"}, {1, "due", "velmora"}, {1, "tre", "Other"}, {32, "wj", "VELMORA"}}));
    TMachineSet set(nullptr, TMachineSet::ttParco, TMachineSet::mtBanchiWaterJet);
    set.Open();
    // With no conditions yet, turning the filter on is refused and Filtered stays false.
    set.SetFiltered(true); // no conditions: stays unfiltered
    EXPECT_FALSE(set.Filtered());
    set.AddFilter(QStringLiteral("DescrCostr"), QStringLiteral("velmora"));
    set.AddFilter(QStringLiteral("NotAField"), QStringLiteral("whatever")); // passes
    set.SetFiltered(true);
    EXPECT_TRUE(set.Filtered());
    // "velmora" matches VELMORA and velmora ignoring case; slot 3 is type 32, inside mask 553, so
    // it passes too.
    EXPECT_EQ(slotList(set), (QList<int>{0, 1, 3}));
    EXPECT_EQ(set.Count(), 3);

    set.AddFilter(QStringLiteral("NumDec"), QStringLiteral("2"));
    set.SetFiltered(false);
    // A condition added while filtered takes effect only after the filter is turned off and on
    // again.
    set.SetFiltered(true);
    // Conditions accumulate: only slot 1 has NumDec 2, since the park builder gives slot n NumDec
    // n + 1.
    EXPECT_EQ(slotList(set), (QList<int>{1}));

    set.AddFilter(QStringLiteral("MaxLasX"), QStringLiteral("2.5"));
    set.SetFiltered(false);
    set.SetFiltered(true);
    // The real condition 2.5 also matches slot 1, whose MaxLasX is 2.5, so the result stays {1}.
    EXPECT_EQ(slotList(set), (QList<int>{1}));
    set.AddFilter(QStringLiteral("NumDec"), QStringLiteral("two")); // matches nothing
    set.SetFiltered(false);
    set.SetFiltered(true);
    // "two" is no number, so it matches no row and, with all conditions required, leaves the set
    // empty.
    EXPECT_TRUE(set.IsEmpty());
    set.SetFiltered(false);
    // Turning the filter off gives back all 4 slots the mask selects.
    EXPECT_EQ(set.Count(), 4);
}
