#pragma once
// A cursor over the support library's machine slots: the slots of one table whose
// machine type fits a mask, optionally filtered by field values and ordered by a text
// field, read field by field through the machine field table.
#include "platform/components/component.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

/// One entry of the machine field table. Exactly one getter (and setter) is set, by
/// DataType: 1 text, 3 integer, 6 float; an empty entry has DataType 0.
struct TFieldStructure {
    QString FieldName;
    int Size = 0; ///< characters for texts, 0 otherwise
    int DataType = 0;
    const char *(*GetString)(std::int32_t table, std::int32_t slot) = nullptr;
    std::int32_t (*GetInt)(std::int32_t table, std::int32_t slot) = nullptr;
    double (*GetFloat)(std::int32_t table, std::int32_t slot) = nullptr;
    void (*SetString)(std::int32_t table, std::int32_t slot, const char *value) = nullptr;
    void (*SetInt)(std::int32_t table, std::int32_t slot, std::int32_t value) = nullptr;
    void (*SetFloat)(std::int32_t table, std::int32_t slot, double value) = nullptr;
};

/// See the file comment. Moves on an inactive set show "Tabella non aperta".
class TMachineSet : public components::Component {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool Order READ Order WRITE SetOrder)
    Q_PROPERTY(QString OrderField READ OrderField WRITE SetOrderField)
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)
    Q_PROPERTY(TTableType TableType READ TableType WRITE SetTableType)
    Q_PROPERTY(TMachineType MachineType READ MachineType WRITE SetMachineType)
public:
    enum TTableType { ttMacchine, ttParco };
    Q_ENUM(TTableType)
    enum TMachineType {
        mtBanco, mtPiegacanalina, mtStratificato, mtCam, mtInglesina, mtWaterJet,
        mtAsmVetroCamera, mtAsmInterno, mtAllNoBanchi, mtAll, mtBanchiWaterJet, mtBCeramica,
    };
    Q_ENUM(TMachineType)

    /// Number of entries of the field table.
    static constexpr int FieldCount = 114;
    /// Room of each slot list.
    static constexpr int MaxSlots = 1001;

    /// Create: the machine table, cutting tables and water-jets.
    explicit TMachineSet(QObject *owner = nullptr);
    /// CreateFor: inactive, unfiltered, cursor -1.
    TMachineSet(QObject *owner, TTableType tableType, TMachineType machineType);
    ~TMachineSet() override;

    bool Active() const { return m_active; }
    void SetActive(bool value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Order() const { return m_order; }
    void SetOrder(bool value);
    QString OrderField() const { return m_orderField; }
    void SetOrderField(const QString &name);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool value);
    TTableType TableType() const { return m_kind == 12 ? ttParco : ttMacchine; }
    void SetTableType(TTableType type) { m_kind = type == ttParco ? 12 : 11; }
    /// The member whose mask is the current one (mtBanco for any unlisted mask).
    TMachineType MachineType() const;
    void SetMachineType(TMachineType type);
    /// The type mask in force; MachineType stores the mask of its member here.
    std::int32_t TypeMask() const { return m_mask; }
    void SetTypeMask(std::int32_t mask) { m_mask = mask; }

    void First();
    void Next();
    bool Eof() const;
    bool IsEmpty() const;
    /// Filtered records when Filtered, else all selected ones.
    int Count() const;
    /// The support library's slot of the current record; -1 when inactive, empty or at the end.
    int CurrentSlot() const;

    static TFieldStructure GetFieldStructure(int index);
    /// Index of the field of that name ignoring case; -1 when none.
    static int FieldIndex(const QString &name);
    /// Data type of the field (0 when none).
    static int FieldKind(const QString &name);

    /// The current record's value, or 0, 0.0 or empty for an inactive set, an unknown
    /// name or a field of another type.
    std::int32_t GetIntValue(const QString &name) const;
    double GetFloatValue(const QString &name) const;
    QString GetStringValue(const QString &name) const;
    /// By the entry's type: unassigned (invalid), text, integer or double.
    QVariant GetFieldValue(int index) const;

    /// Appends a filter condition (field name = value).
    void AddFilter(const QString &name, const QString &value);

private:
    const std::vector<int> &activeList() const { return m_filtered ? m_filteredSlots : m_slots; }
    std::vector<int> &activeList() { return m_filtered ? m_filteredSlots : m_slots; }
    bool passesFilter() const;

    std::int32_t m_kind = 11;
    std::int32_t m_mask = 553;
    bool m_active = false;
    bool m_order = false;
    bool m_filtered = false;
    int m_cursor = -1;
    std::vector<int> m_slots;
    std::vector<int> m_filteredSlots;
    QStringList m_filterNames;  // the conditions AddFilter added, kept for the set's life
    QStringList m_filterValues;
    QString m_orderField;
    QString m_prevOrderField;
};
