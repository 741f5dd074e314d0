/*
 * Loads the machine park into two in-memory tables when constructed and closes them when
 * destroyed, and adds free routines that ready a job for printing. The field definitions come from
 * TMachineSet's field table, and each table is filled from a TMachineSet limited to one machine
 * type and ordered by DescrParco. PushMachineFlags copies the current ParcoMemTable machine's
 * flags into the support library. The job routines sum and recount layout repetitions, apply the
 * option file, and compute the sold area with the sides rounded up to the settings' step.
 */
#include "report/reports/machinesdm.h"

#include "platform/corlith/corlith_job.h"
#include "platform/corlith/corlith_machines.h"
#include "platform/corlith/counts.h"
#include "report/base/inisetup.h"

#include <QCoreApplication>

#include <cmath>

namespace {

data::FieldType platformType(int dataType)
{
    // 1, 3 and 6 are the type codes that TMachineSet's field table gives its string, integer and
    // real fields.
    switch (dataType) {
    case 1: return data::FieldType::ftString;
    case 3: return data::FieldType::ftInteger;
    case 6: return data::FieldType::ftFloat;
    default: return data::FieldType::ftUnknown;
    }
}

// The capability index each machine flag goes to, in the order the optimiser expects.
struct Push {
    int index;
    const char *field;
};
// The indexes run from 1 to 24 with 19 absent; each call passes the index its entry carries.
constexpr Push kPushes[] = {
    {1, "EShape"},         {9, "EOptimize"},          {13, "ESplitElab"},
    {14, "ETV"},           {18, "EInfo"},             {17, "ELabels"},
    {15, "ETagliMonodir"}, {16, "EStratificato"},     {20, "EAntSag"},
    {21, "ESheetLoader"},  {22, "PostPComeZeroBanco"}, {23, "EVShDiff"},
    {24, "EGestSpess"},    {2, "EShapeInversion"},    {3, "ShapeMirror"},
    {4, "EShapeTrim"},     {5, "EShapeLink"},         {6, "EShapeNesting"},
    {7, "EShapeModFillet"}, {8, "FilletAll"},         {10, "EOptimizeShape"},
    {11, "EOptimizeInShape"}, {12, "EOptimizeAllShape"},
};

} // namespace

TMachinesDM::TMachinesDM(QObject *owner)
    : QObject(owner), m_parco(new data::MemTable(this)), m_parcoCan(new data::MemTable(this))
{
    setObjectName(QStringLiteral("MachinesDM"));
    m_parco->setObjectName(QStringLiteral("ParcoMemTable"));
    m_parcoCan->setObjectName(QStringLiteral("ParcoCanMemTable"));
    MachinesDMCreate();
}

TMachinesDM::~TMachinesDM()
{
    DataModuleDestroy();
}

void TMachinesDM::MachinesDMCreate()
{
    BuildFieldDefs(m_parco);
    BuildFieldDefs(m_parcoCan);
    FillTables();
}

void TMachinesDM::DataModuleDestroy()
{
    CloseTables();
}

void TMachinesDM::BuildFieldDefs(data::MemTable *dataset)
{
    TMachineSet set(this);
    Q_UNUSED(set);
    for (int i = 0; i < TMachineSet::FieldCount; ++i) {
        const TFieldStructure s = TMachineSet::GetFieldStructure(i);
        dataset->addFieldDef(s.FieldName, platformType(s.DataType), s.Size);
    }
}

void TMachinesDM::FillTables()
{
    FillTable(m_parco, TMachineSet::mtBanchiWaterJet);
    FillTable(m_parcoCan, TMachineSet::mtAllNoBanchi);
}

void TMachinesDM::FillTable(data::MemTable *dataset, TMachineSet::TMachineType machineType)
{
    // A table that is already open is left alone, so filling it again adds no duplicate rows.
    if (dataset->isActive())
        return;
    // SetOrderField comes before SetOrder, because SetOrder sorts only when the field or direction
    // changed since its last call.
    TMachineSet set(QCoreApplication::instance(), TMachineSet::ttParco, machineType);
    set.Open();
    set.SetOrderField(QStringLiteral("DescrParco"));
    set.SetOrder(true);
    dataset->createDataSet();
    for (set.First(); !set.Eof(); set.Next()) {
        // The first record is inserted and the later ones appended, and each one is posted before
        // the set moves on.
        if (dataset->isEmpty())
            dataset->insert();
        else
            dataset->append();
        // Copies by position, so table column i takes field i of the set, as BuildFieldDefs laid
        // them out. Copying stops at the first invalid value, which leaves that record's later
        // columns unset.
        for (int i = 0; i < TMachineSet::FieldCount && i < dataset->fieldCount(); ++i) {
            const QVariant v = set.GetFieldValue(i);
            if (!v.isValid())
                break;
            dataset->field(i).setValue(data::Variant(v));
        }
        dataset->post();
    }
    set.Close();
}

void TMachinesDM::CloseTables()
{
    m_parco->close();
    m_parcoCan->close();
}

std::int32_t TMachinesDM::GetIntField(data::DataSet *dataset, const QString &name) const
{
    return dataset->fieldByName(name).asInteger();
}

double TMachinesDM::GetFloatField(data::DataSet *dataset, const QString &name) const
{
    return dataset->fieldByName(name).asFloat();
}

bool TMachinesDM::IsTableEmpty(data::DataSet *dataset) const
{
    return dataset->isEmpty();
}

bool TMachinesDM::HasShape(data::DataSet *dataset) const
{
    return GetIntField(dataset, QStringLiteral("EShape")) != 0;
}

bool TMachinesDM::LocateParco(const QString &name)
{
    return m_parco->locate(QStringLiteral("DescrParco"), data::Variant(name));
}

void TMachinesDM::PushMachineFlags()
{
    // Every flag is read from the current ParcoMemTable record, so LocateParco must select the
    // machine first.
    for (const Push &p : kPushes)
        SetTabCNCField(p.index, GetIntField(m_parco, QString::fromLatin1(p.field)));
    SetTabCNC_CatAngMin(GetFloatField(m_parco, QStringLiteral("AngMin_ConCat")));
    SetTabCNC_CatAngMax(GetFloatField(m_parco, QStringLiteral("AngMax_ConCat")));
}

std::int32_t SumLayoutRepeats(const JobRec &job)
{
    std::int64_t sum = 0;
    // Summed in 64 bits; capCount narrows the total on return.
    forEachRec(job.firstLayout(), "SumLayoutRepeats", [&](const LayoutRec &l) { sum += l.repetitions(); });
    return corlith::capCount(sum);
}

bool RecountUsedSheets(const JobRec &job)
{
    if (!job)
        return false;
    // Zeroed first, so each sheet's Used ends as the sum of the Repetitions of its layouts:
    // layouts of 2 and 3 repetitions on one sheet give 5.
    forEachRec(job.firstSheet(), "RecountUsedSheets", [](const SheetRec &s) { s.setUsed(0); });
    forEachRec(job.firstLayout(), "RecountUsedSheets", [](const LayoutRec &l) {
        const SheetRec s = l.sheet();
        s.setUsed(corlith::capCount(std::int64_t(s.used()) + l.repetitions()));
    });
    return true;
}

std::int32_t ApplyJobOptions(const MainRec &root)
{
    const JobRec job = root ? root.currentJob() : JobRec();
    forEachRec(job.firstLayout(), "ApplyJobOptions", [](const LayoutRec &l) { l.setDrawnFlag(0); });
    // The drawn flags are cleared before the option file is applied. Used sheets are recounted
    // only when EditorMATRICOLA returns 1.
    if (EditorMATRICOLA(root.address(), "OPTION.DAT") != 1)
        return -1;
    // currentJob is read again after the option file has been applied.
    RecountUsedSheets(root.currentJob());
    return 0;
}

double RoundUpToStep(double step, double value)
{
    // A step of 0 (no rounding set) would divide by zero.
    if (!(step > 0))
        return value;
    // With step 10 and value 23, n is 2 and the remainder is 3, so the result is 30. A value of
    // 20.0005 leaves 0.0005 and is returned unchanged. A negative value leaves a remainder of at
    // most 0, so it is also returned unchanged.
    const double n = std::trunc(value / step);
    if (value - n * step <= 0.001)
        return value;
    return (n + 1) * step;
}

double RoundedPieceArea(double dimX, double dimY)
{
    // ArrotMisure is in millimetres and the sides are in tenths, hence the factor 10. With
    // ArrotMisure 5 the step is 50, and sides of 1234 and 800 give 1250 times 800, that is
    // 1000000.
    const double step = gIniSetup.ArrotMisure * 10;
    return RoundUpToStep(step, dimX) * RoundUpToStep(step, dimY);
}

double CalcSoldArea(const JobRec &job)
{
    if (!job)
        return 0;
    double sum = 0;
    forEachRec(job.firstPiece(), "CalcSoldArea",
               [&](const PieceRec &p) { sum += RoundedPieceArea(p.dimX(), p.dimY()) * p.used(); });
    const double area = std::nearbyint(sum);
    // Stored on the job as well as returned, overwriting the job's SoldArea.
    job.setSoldArea(area);
    return area;
}
