#pragma once
// The machine park as two in-memory tables (cutting tables and water-jets; the other
// machines) for the print dialog and the reports, and the small routines that prepare
// the job in memory for printing.
#include "platform/data/memtable.h"
#include "report/base/records.h"
#include "report/reports/machineset.h"

#include <QObject>

#include <cstdint>

/// See the file comment. Creating it fills both tables from the support library; later
/// changes of the park are seen only by a new module.
class TMachinesDM : public QObject {
    Q_OBJECT
public:
    /// Creates both tables and runs MachinesDMCreate.
    explicit TMachinesDM(QObject *owner = nullptr);
    /// Runs DataModuleDestroy.
    ~TMachinesDM() override;

    /// Cutting tables, water-jets and ceramics machines of the park, by DescrParco.
    data::MemTable *ParcoMemTable() const { return m_parco; }
    /// All other machines of the park, by DescrParco.
    data::MemTable *ParcoCanMemTable() const { return m_parcoCan; }

    void MachinesDMCreate();
    void DataModuleDestroy();
    /// One field definition per entry of the machine field table.
    void BuildFieldDefs(data::MemTable *dataset);
    void FillTables();
    /// Copies the park's machines of that type into dataset, unless it is open already.
    void FillTable(data::MemTable *dataset, TMachineSet::TMachineType machineType);
    void CloseTables();

    std::int32_t GetIntField(data::DataSet *dataset, const QString &name) const;
    double GetFloatField(data::DataSet *dataset, const QString &name) const;
    bool IsTableEmpty(data::DataSet *dataset) const;
    /// The current record's EShape is not 0.
    bool HasShape(data::DataSet *dataset) const;
    /// Moves ParcoMemTable to the machine whose DescrParco is name; false (not moved) when none.
    bool LocateParco(const QString &name);
    /// Pushes the current ParcoMemTable machine's capabilities into the support library.
    void PushMachineFlags();

private:
    data::MemTable *m_parco;
    data::MemTable *m_parcoCan;
};

/// The sum of Repetitions over the job's layouts; 0 for a nil job.
std::int32_t SumLayoutRepeats(const JobRec &job);
/// Recounts Used of every sheet format from the layouts' Repetitions; false for a nil job.
bool RecountUsedSheets(const JobRec &job);
/// Clears the layouts' drawn flags, applies "OPTION.DAT" through the support library and
/// recounts used sheets; -1 when the support library does not apply it, else 0.
std::int32_t ApplyJobOptions(const MainRec &root);
/// value rounded up to a whole number of steps (a remainder up to 0.001 is kept as is);
/// value unchanged for a step that is not positive.
double RoundUpToStep(double step, double value);
/// The area of a piece with both sides rounded up to the settings' rounding step
/// (ArrotMisure, in millimetres; the sides in tenths of a millimetre).
double RoundedPieceArea(double dimX, double dimY);
/// Sum over the job's pieces of RoundedPieceArea x Used, rounded to the nearest whole
/// number (halves to even), stored as the job's SoldArea; 0 for a nil job.
double CalcSoldArea(const JobRec &job);
