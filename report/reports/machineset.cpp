/*
 * Presents the support library's machine slots as a table that is read through a cursor. A static
 * field table built from CORLITH_MACHINE_FIELDS gives each field its name, type code (1 string, 3
 * integer, 6 real), size and getter and setter functions. Activating the set collects the slot
 * numbers whose machine type fits the type mask. Filtering and ordering then rebuild or rewrite
 * the list the cursor walks, and every value read asks the support library for the current slot.
 * Filter conditions and the order field are set before filtering or ordering, and both need an
 * active set.
 */
#include "report/reports/machineset.h"
#include "report/reports/logging.h"

#include "report/base/fileutils.h"

#include "platform/corlith/corlith_machines.h"
#include "platform/system/prompt.h"
#include "report/base/flags.h"
#include "report/base/messages.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>


namespace {

// ID_REC is the slot's identity: it is never written from here.
void refuseIdRec(std::int32_t, std::int32_t, std::int32_t)
{
    // Installed as entry 0's integer setter, so any write there shows MSG_OPER_ERR and nothing
    // reaches the support library.
    ShowMsgError(MSG_OPER_ERR, -1);
}

// One row per machine field; only the getter and setter for its type are set, and the other four
// stay null.
struct Entry {
    const char *name;
    int size;
    int type;
    const char *(*getString)(std::int32_t, std::int32_t);
    std::int32_t (*getInt)(std::int32_t, std::int32_t);
    double (*getFloat)(std::int32_t, std::int32_t);
    void (*setString)(std::int32_t, std::int32_t, const char *);
    void (*setInt)(std::int32_t, std::int32_t, std::int32_t);
    void (*setFloat)(std::int32_t, std::int32_t, double);
};

#define MS_ENTRY_STR(name, kind, size, getter, setter) {#name, size, 1, getter, nullptr, nullptr, setter, nullptr, nullptr},
#define MS_ENTRY_INT(name, kind, size, getter, setter) {#name, 0, 3, nullptr, getter, nullptr, nullptr, setter, nullptr},
#define MS_ENTRY_FLT(name, kind, size, getter, setter) {#name, 0, 6, nullptr, nullptr, getter, nullptr, nullptr, setter},
// Chooses one of the three makers by pasting the kind, so the kind must be STR, INT or FLT; the
// size is kept only for strings.
#define MS_ENTRY(name, kind, size, getter, setter) MS_ENTRY_##kind(name, kind, size, getter, setter)

const std::array<Entry, TMachineSet::FieldCount> &fieldTable()
{
    // Built once, on first use, and entry 0's integer setter is then replaced by refuseIdRec.
    static const std::array<Entry, TMachineSet::FieldCount> table = [] {
        std::array<Entry, TMachineSet::FieldCount> t = {{CORLITH_MACHINE_FIELDS(MS_ENTRY)}};
        t[0].setInt = &refuseIdRec;
        return t;
    }();
    return table;
}

struct MaskRow {
    TMachineSet::TMachineType type;
    std::int32_t mask;
};
// SetMachineType reads a type's mask from this table, and MachineType reads it back the other way.
constexpr MaskRow kMasks[] = {
    {TMachineSet::mtBanco, 1},           {TMachineSet::mtPiegacanalina, 260},
    {TMachineSet::mtStratificato, 2},    {TMachineSet::mtCam, 8},
    {TMachineSet::mtInglesina, 16},      {TMachineSet::mtWaterJet, 32},
    {TMachineSet::mtAsmVetroCamera, 64}, {TMachineSet::mtAsmInterno, 128},
    {TMachineSet::mtAllNoBanchi, 476},   {TMachineSet::mtAll, 1023},
    {TMachineSet::mtBanchiWaterJet, 553}, {TMachineSet::mtBCeramica, 512},
};

} // namespace

TMachineSet::TMachineSet(QObject *owner) : TMachineSet(owner, ttMacchine, mtBanchiWaterJet) {}

TMachineSet::TMachineSet(QObject *owner, TTableType tableType, TMachineType machineType) : Component(owner)
{
    SetTableType(tableType);
    SetMachineType(machineType);
}

TMachineSet::~TMachineSet() = default;

TMachineSet::TMachineType TMachineSet::MachineType() const
{
    // Besides 260 from the table, the lone masks 4 and 256 also read as mtPiegacanalina; a mask
    // found nowhere reads as mtBanco.
    if (m_mask == 4 || m_mask == 256)
        return mtPiegacanalina;
    for (const MaskRow &r : kMasks) {
        if (r.mask == m_mask)
            return r.type;
    }
    return mtBanco;
}

void TMachineSet::SetMachineType(TMachineType type)
{
    // A type missing from the table leaves m_mask as it was.
    for (const MaskRow &r : kMasks) {
        if (r.type == type)
            m_mask = r.mask;
    }
}

void TMachineSet::SetActive(bool value)
{
    // Asking for the current state does nothing, so activating twice does not rebuild the slot
    // list.
    if (value == m_active)
        return;
    if (!value) {
        m_slots.clear();
        m_cursor = -1;
        m_active = false;
        return;
    }
    // m_kind 11 counts through GetNumMacchine and any other kind through GetNumParcoMacchine; the
    // same m_kind goes to every call for a slot.
    const int count = m_kind == 11 ? GetNumMacchine() : GetNumParcoMacchine();
    m_slots.clear();
    for (int slot = 0; slot < count; ++slot) {
        // Slots whose ID_REC is -1 are skipped, and so are machines whose type HasFlags rejects
        // for m_mask.
        if (GetIdRecMacchina(m_kind, slot) == -1)
            continue;
        if (!HasFlags(m_mask, GetTipoMacchina(m_kind, slot)))
            continue;
        // The support library holds no more slots than a list has room for.
        if (static_cast<int>(m_slots.size()) >= MaxSlots) {
            qCWarning(lcReports) << "more than" << MaxSlots << "machines selected; the rest is left out";
            break;
        }
        // Stores the slot number rather than a position, so CurrentSlot hands the getters what
        // they expect.
        m_slots.push_back(slot);
    }
    m_active = true;
    // Leaves the cursor on the first machine, or at Eof when none matched.
    First();
}

void TMachineSet::First()
{
    if (!m_active) {
        // On an inactive set a message is shown and the cursor stays where it was.
        sys::showMessage(sys::PromptKind::Information, QString(), QStringLiteral("Tabella non aperta"));
        return;
    }
    m_cursor = 0;
}

void TMachineSet::Next()
{
    if (!m_active) {
        sys::showMessage(sys::PromptKind::Information, QString(), QStringLiteral("Tabella non aperta"));
        return;
    }
    // Stops at Count, one past the last entry, which Eof then reports.
    if (m_cursor < Count())
        ++m_cursor;
}

bool TMachineSet::Eof() const
{
    // An inactive set is never at Eof, so First, Eof and Next loops need an active set.
    if (!m_active)
        return false;
    return Count() == 0 || m_cursor >= Count();
}

bool TMachineSet::IsEmpty() const
{
    return !m_active || Count() == 0;
}

int TMachineSet::Count() const
{
    return static_cast<int>(activeList().size());
}

int TMachineSet::CurrentSlot() const
{
    if (!m_active || m_cursor < 0 || m_cursor >= Count())
        return -1;
    return activeList()[m_cursor];
}

TFieldStructure TMachineSet::GetFieldStructure(int index)
{
    TFieldStructure s;
    // An index out of range gives a default TFieldStructure.
    if (index < 0 || index >= FieldCount)
        return s;
    const Entry &e = fieldTable()[index];
    s.FieldName = QString::fromLatin1(e.name);
    s.Size = e.size;
    s.DataType = e.type;
    s.GetString = e.getString;
    s.GetInt = e.getInt;
    s.GetFloat = e.getFloat;
    s.SetString = e.setString;
    s.SetInt = e.setInt;
    s.SetFloat = e.setFloat;
    return s;
}

int TMachineSet::FieldIndex(const QString &name)
{
    const auto &t = fieldTable();
    for (int i = 0; i < FieldCount; ++i) {
        // Names match without case, and the first match wins.
        if (name.compare(QLatin1String(t[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TMachineSet::FieldKind(const QString &name)
{
    const int i = FieldIndex(name);
    // 0 for an unknown name; passesFilter and SetOrder treat that as a field with no known type.
    return i < 0 ? 0 : fieldTable()[i].type;
}

std::int32_t TMachineSet::GetIntValue(const QString &name) const
{
    const int i = FieldIndex(name);
    const int slot = CurrentSlot();
    // Returns 0 for an unknown name, a cursor off the list, or a field that is not an integer, so
    // the integer getter is called only where the table sets it.
    if (i < 0 || slot < 0 || fieldTable()[i].type != 3)
        return 0;
    return fieldTable()[i].getInt(m_kind, slot);
}

double TMachineSet::GetFloatValue(const QString &name) const
{
    const int i = FieldIndex(name);
    const int slot = CurrentSlot();
    if (i < 0 || slot < 0 || fieldTable()[i].type != 6)
        return 0.0;
    return fieldTable()[i].getFloat(m_kind, slot);
}

QString TMachineSet::GetStringValue(const QString &name) const
{
    const int i = FieldIndex(name);
    const int slot = CurrentSlot();
    if (i < 0 || slot < 0 || fieldTable()[i].type != 1)
        return QString();
    const char *text = fieldTable()[i].getString(m_kind, slot);
    // A null text gives an empty string; the bytes are read as UTF-8.
    return text ? QString::fromUtf8(text) : QString();
}

QVariant TMachineSet::GetFieldValue(int index) const
{
    // An invalid QVariant, for an index out of range or an unknown type, makes FillTable stop
    // copying the record.
    if (index < 0 || index >= FieldCount)
        return QVariant();
    const Entry &e = fieldTable()[index];
    const QString name = QString::fromLatin1(e.name);
    switch (e.type) {
    case 1: return GetStringValue(name);
    case 3: return GetIntValue(name);
    case 6: return GetFloatValue(name);
    default: return QVariant();
    }
}

void TMachineSet::AddFilter(const QString &name, const QString &value)
{
    // Names and values are kept in parallel lists, and SetFiltered requires a machine to pass
    // every condition.
    m_filterNames.append(name);
    m_filterValues.append(value);
}

bool TMachineSet::passesFilter() const
{
    for (qsizetype c = 0; c < m_filterNames.size(); ++c) {
        const QString &name = m_filterNames.at(c);
        const QString &value = m_filterValues.at(c);
        switch (FieldKind(name)) {
        case 1:
            // Strings compare without case. An integer condition is trimmed and parsed, so " 12 "
            // matches 12. A real condition is parsed with StrToFloatAnySep and compared exactly.
            if (GetStringValue(name).compare(value, Qt::CaseInsensitive) != 0)
                return false;
            break;
        case 3: {
            bool ok = false;
            const int v = value.trimmed().toInt(&ok);
            // A condition that is not a number matches no machine.
            if (!ok || GetIntValue(name) != v)
                return false;
            break;
        }
        case 6: {
            bool ok = false;
            const double v = StrToFloatAnySep(value.trimmed(), &ok);
            if (!ok || GetFloatValue(name) != v)
                return false;
            break;
        }
        default:
            // A field of unknown name adds no condition.
            break;
        }
    }
    return true;
}

void TMachineSet::SetFiltered(bool value)
{
    // Needs an active set; asking for the current state again does nothing.
    if (value == m_filtered || !m_active)
        return;
    if (!value) {
        m_filtered = false;
        m_filteredSlots.clear();
        return;
    }
    // With no conditions set, filtering stays off.
    if (m_filterNames.isEmpty())
        return;
    std::vector<int> passing;
    // m_filtered becomes true only after this walk, and the walk keeps the slot number of each
    // machine that passes.
    for (First(); !Eof(); Next()) {
        if (passesFilter())
            passing.push_back(CurrentSlot());
    }
    m_filteredSlots = std::move(passing);
    m_filtered = true;
    First();
}

void TMachineSet::SetOrderField(const QString &name)
{
    // The old field is kept so SetOrder can tell whether the field changed.
    m_prevOrderField = m_orderField;
    m_orderField = name;
}

void TMachineSet::SetOrder(bool value)
{
    if (!m_active)
        return;
    // Nothing to do when neither the direction nor the field changed since the last SetOrder.
    if (value == m_order && m_orderField == m_prevOrderField)
        return;
    m_prevOrderField = m_orderField;
    if (m_orderField.isEmpty() || IsEmpty())
        return;
    if (!value) {
        // Ordering off rebuilds m_slots in slot-number order by deactivating and activating again.
        SetActive(false);
        SetActive(true);
        m_order = false;
        return;
    }
    // Only string fields are sorted; for another kind, m_order is set without reordering.
    if (FieldKind(m_orderField) == 1) {
        QStringList values;
        for (First(); !Eof(); Next())
            values << GetStringValue(m_orderField);
        // A stable sort without case, after which exact duplicates are dropped. Values "b", "A",
        // "a" sort to "A", "a", "b", and each distinct value then collects its slots in list
        // order.
        std::stable_sort(values.begin(), values.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QStringList distinct;
        for (const QString &v : values) {
            if (!distinct.contains(v))
                distinct << v;
        }
        std::vector<int> ordered;
        for (const QString &v : distinct) {
            for (First(); !Eof(); Next()) {
                if (GetStringValue(m_orderField) == v)
                    ordered.push_back(CurrentSlot());
            }
        }
        // Each slot matches exactly one distinct value, so ordered has Count entries and
        // overwrites the walked list in place.
        std::vector<int> &list = activeList();
        for (int i = 0; i < Count() && i < static_cast<int>(ordered.size()); ++i)
            list[i] = ordered[i];
    }
    m_order = true;
    First();
}
