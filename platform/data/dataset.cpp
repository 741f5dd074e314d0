// The dataset core: fields, open and close, the record cache and its view.
#include "platform/data/dataset.h"

#include "platform/data/databaseerror.h"
#include "platform/data/datasource.h"
#include "platform/data/filterexpression.h"

#include <algorithm>

namespace data {

namespace {
// One handler slot per DataSetEvent. The count relies on OnCalcFields being the last enumerator,
// so every event indexes inside m_handlers.
constexpr int kEventCount = static_cast<int>(DataSetEvent::OnCalcFields) + 1;
} // namespace

DataSet::DataSet(QObject *parent) : QObject(parent), m_handlers(kEventCount) {}

// Each attached data source that still exists is told the dataset is going. QPointer has already
// turned deleted sources into null, and the check skips those.
DataSet::~DataSet()
{
    for (const QPointer<DataSource> &s : m_sources) {
        if (s)
            s->dataSetGone();
    }
}

void DataSet::raise(const QString &message) const
{
    // When the dataset has an object name it prefixes the message, as in "Orders: Field 'x' not
    // found". raise always throws DatabaseError, so code after a raise call runs only when nothing
    // was raised.
    throw DatabaseError(objectName().isEmpty() ? message : objectName() + QStringLiteral(": ") + message);
}

void DataSet::checkActive() const
{
    if (!isActive())
        raise(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// --- fields -----------------------------------------------------------------------

void DataSet::addFieldDef(const QString &name, FieldType type, int size, bool required)
{
    m_fieldDefs.push_back(FieldDef{name, type, size, required});
}

// Allowed only while closed, because open sizes every record row to fieldCount(). The name test
// ignores case, so "ID" and "id" clash. The new field is marked as our own, so dropDefaultFields
// keeps it at close.
Field &DataSet::addField(std::unique_ptr<Field> field)
{
    if (isActive())
        raise(QStringLiteral("Cannot add a field to an open dataset"));
    if (findField(field->fieldName()))
        raise(QStringLiteral("Duplicate field name '%1'").arg(field->fieldName()));
    field->m_dataSet = this;
    field->m_index = fieldCount();
    m_fields.push_back(std::move(field));
    m_defaultFields.push_back(false);
    return *m_fields.back();
}

Field *DataSet::findField(const QString &name) const
{
    for (const auto &f : m_fields) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        raise(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

// The fields that stay are renumbered so that Field::m_index keeps matching the field's position
// and its column in record rows. For example, fields [A own, B default, C own] become A=0 and C=1.
void DataSet::dropDefaultFields()
{
    // Fields made from the definitions go with the data; our own fields stay.
    std::vector<std::unique_ptr<Field>> kept;
    std::vector<bool> keptDefault;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_defaultFields[i]) {
            m_fields[i]->m_index = static_cast<int>(kept.size());
            kept.push_back(std::move(m_fields[i]));
            keptDefault.push_back(false);
        }
    }
    m_fields = std::move(kept);
    m_defaultFields = std::move(keptDefault);
}

std::unique_ptr<Field> DataSet::createField(const FieldDef &def)
{
    auto f = std::make_unique<Field>(def.name, def.dataType, def.size);
    f->setRequired(def.required);
    return f;
}

void DataSet::createFields()
{
    // A definition whose name already belongs to a field, ignoring case, gets no field of its own,
    // so a field of our own takes that column. Fields made here are flagged as default so close
    // removes them.
    for (const FieldDef &d : m_fieldDefs) {
        if (findField(d.name))
            continue;
        std::unique_ptr<Field> f = createField(d);
        if (!f)
            continue;
        f->m_dataSet = this;
        f->m_index = fieldCount();
        m_fields.push_back(std::move(f));
        m_defaultFields.push_back(true);
    }
}

// --- open and close ---------------------------------------------------------------

void DataSet::open()
{
    // The steps run in this order: BeforeOpen, learning the definitions, making the fields, and
    // only then sizing the value store, because rows are fieldCount() values wide.
    if (isActive())
        return;
    fire(DataSetEvent::BeforeOpen);
    doInitFieldDefs();
    createFields();
    dropRecords(fieldCount());
    m_state = DataSetState::Browse;
    try {
        // While m_opening is set, setRecordOrder called from doOpen only stores the order, with no
        // browse check, rebuild or notification.
        m_opening = true;
        doOpen();
        m_opening = false;
        if (m_filtered)
            compileFilter();
        refreshView();
    } catch (...) {
        m_opening = false;
        m_state = DataSetState::Inactive;
        dropRecords(0);
        dropDefaultFields();
        throw;
    }
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    calcFields();
    fire(DataSetEvent::AfterOpen);
    notifyLinks(LinkEvent::ActiveChanged);
    if (!m_view.empty())
        fire(DataSetEvent::AfterScroll);
}

void DataSet::close()
{
    if (!isActive())
        return;
    fire(DataSetEvent::BeforeClose);
    // A pending edit buffer is dropped without posting and without the cancel events.
    m_buffer.clear();
    m_modified = false;
    doClose();
    m_state = DataSetState::Inactive;
    dropRecords(0);
    m_cur = -1;
    m_bof = m_eof = true;
    dropDefaultFields();
    fire(DataSetEvent::AfterClose);
    notifyLinks(LinkEvent::ActiveChanged);
}

void DataSet::appendLoadedRecord(std::vector<Variant> values)
{
    Q_ASSERT(isActive());
    // Short rows are padded with default Variants and long ones are cut to the field count. The
    // record joins only the natural order; refreshView puts it into the view.
    values.resize(m_fields.size());
    m_natural.push_back(newRecord(values));
}

Variant *DataSet::appendLoadedRow()
{
    Q_ASSERT(isActive());
    Record *r = m_recordPool.take();
    r->id = m_nextId++;
    r->values = m_values.take();
    m_records.push_back(r);
    m_natural.push_back(r);
    return r->values;
}

DataSet::Record *DataSet::newRecord(std::vector<Variant> &values)
{
    Q_ASSERT(values.size() == m_fields.size());
    Record *r = m_recordPool.take();
    // m_nextId only grows and dropRecords never resets it, so bookmarks are not reused while this
    // dataset exists, even across close and open.
    r->id = m_nextId++;
    r->values = m_values.take();
    std::move(values.begin(), values.end(), r->values);
    // Bookmarks only grow, so the cache stays sorted by bookmark.
    m_records.push_back(r);
    return r;
}

void DataSet::dropRecords(int width)
{
    // The lists hold pointers into the pools, so they are cleared before the pools are reset.
    m_view.clear();
    m_natural.clear();
    m_records.clear();
    m_recordPool.reset();
    m_values.reset(width);
}

DataSet::Record *DataSet::findRecord(Bookmark b) const
{
    // This binary search depends on m_records staying sorted by id. Bookmark 0 never matches,
    // because ids start at 1.
    auto it = std::lower_bound(m_records.begin(), m_records.end(), b,
                               [](const Record *r, Bookmark id) { return r->id < id; });
    return b != 0 && it != m_records.end() && (*it)->id == b ? *it : nullptr;
}

void DataSet::clearRecords()
{
    checkActive();
    // A pending edit is cancelled first, so the edit buffer never outlives the records it was
    // taken from.
    if (isEditing())
        cancel();
    dropRecords(fieldCount());
    m_cur = -1;
    m_bof = m_eof = true;
    notifyLinks(LinkEvent::DataSetChanged);
}

void DataSet::replaceCurrentValues(std::vector<Variant> values)
{
    checkActive();
    Record *r = current();
    if (!r || isEditing())
        raise(QStringLiteral("No current record to refresh"));
    values.resize(m_fields.size());
    std::move(values.begin(), values.end(), r->values);
    calcFields();
    notifyLinks(LinkEvent::DataSetChanged);
}

// --- view -------------------------------------------------------------------------

DataSet::Record *DataSet::current() const
{
    // Both -1 and a position past the end of the view give nullptr.
    return m_cur >= 0 && m_cur < static_cast<int>(m_view.size()) ? m_view[m_cur] : nullptr;
}

void DataSet::renumberFrom(int pos)
{
    // Keeps each record's viewPos equal to its index in m_view. post uses it to find the record to
    // move, and refreshView uses it to restore the cursor.
    for (int i = pos; i < static_cast<int>(m_view.size()); ++i)
        m_view[i]->viewPos = i;
}

void DataSet::refreshView()
{
    Record *keep = current();
    // Records left out of the view keep viewPos -1. The stable sort keeps natural order among
    // records that compare equal.
    for (Record *r : m_natural)
        r->viewPos = -1;
    m_view.clear();
    m_view.reserve(m_natural.size());
    for (Record *r : m_natural) {
        if (passesFilter(*r))
            m_view.push_back(r);
    }
    if (m_order)
        std::stable_sort(m_view.begin(), m_view.end(),
                         [this](const Record *a, const Record *b) { return m_order(*a, *b) < 0; });
    renumberFrom(0);
    // The cursor stays on the same record if that record is still visible, otherwise it goes to
    // the first record. For example, with view [A,B,C] and the cursor on B, a filter that hides B
    // moves the cursor to A at position 0.
    if (keep && keep->viewPos >= 0)
        m_cur = keep->viewPos;
    else
        m_cur = m_view.empty() ? -1 : 0;
    m_eof = m_view.empty();
    m_bof = m_view.empty() || m_cur == 0;
    if (isActive())
        calcFields();
}

void DataSet::setRecordOrder(RecordOrder order)
{
    const bool live = isActive() && !m_opening;
    // Outside doOpen, a pending edit is posted or cancelled first, because the rebuild reorders
    // the positions that the edit relies on.
    if (live)
        checkBrowseMode();
    m_order = std::move(order);
    if (live) {
        refreshView();
        notifyLinks(LinkEvent::DataSetChanged);
    }
}

int DataSet::insertPosFor(const Record &record) const
{
    if (!m_order)
        return -1;
    // upper_bound places the record after every record that compares equal. For example, keys
    // 1,3,3,5 with a new 3 give position 3. The result -1 tells the caller that no order is set.
    auto it = std::upper_bound(m_view.begin(), m_view.end(), &record,
                               [this](const Record *a, const Record *b) { return m_order(*a, *b) < 0; });
    return static_cast<int>(it - m_view.begin());
}

} // namespace data
