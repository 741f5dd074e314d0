#include "platform/data/dataset.h"

#include "platform/data/databaseerror.h"
#include "platform/data/datasource.h"
#include "platform/data/filterexpression.h"

#include <algorithm>

namespace data {

namespace {
constexpr int kEventCount = static_cast<int>(DataSetEvent::OnCalcFields) + 1;
const Variant kEmpty;
} // namespace

DataSet::DataSet(QObject *parent) : QObject(parent), m_handlers(kEventCount) {}

DataSet::~DataSet()
{
    for (const QPointer<DataSource> &s : m_sources) {
        if (s)
            s->dataSetGone();
    }
}

void DataSet::raise(const QString &message) const
{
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

void DataSet::createFields()
{
    for (const FieldDef &d : m_fieldDefs) {
        if (findField(d.name))
            continue;
        auto f = std::make_unique<Field>(d.name, d.dataType, d.size);
        f->setRequired(d.required);
        f->m_dataSet = this;
        f->m_index = fieldCount();
        m_fields.push_back(std::move(f));
        m_defaultFields.push_back(true);
    }
}

// --- open and close ---------------------------------------------------------------

void DataSet::open()
{
    if (isActive())
        return;
    fire(DataSetEvent::BeforeOpen);
    createFields();
    m_records.clear();
    m_natural.clear();
    m_view.clear();
    m_values.reset(fieldCount());
    m_state = DataSetState::Browse;
    try {
        m_opening = true;
        doOpen();
        m_opening = false;
        if (m_filtered)
            compileFilter();
        refreshView();
    } catch (...) {
        m_opening = false;
        m_state = DataSetState::Inactive;
        m_records.clear();
        m_natural.clear();
        m_view.clear();
        m_values.reset(0);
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
    m_buffer.clear();
    m_modified = false;
    doClose();
    m_state = DataSetState::Inactive;
    m_records.clear();
    m_natural.clear();
    m_view.clear();
    m_values.reset(0);
    m_cur = -1;
    m_bof = m_eof = true;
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
    fire(DataSetEvent::AfterClose);
    notifyLinks(LinkEvent::ActiveChanged);
}

void DataSet::appendLoadedRecord(std::vector<Variant> values)
{
    Q_ASSERT(isActive());
    values.resize(m_fields.size());
    auto r = std::make_unique<Record>();
    r->id = m_nextId++;
    r->values = m_values.take();
    std::move(values.begin(), values.end(), r->values);
    m_natural.push_back(r.get());
    m_records.push_back(std::move(r));
}

void DataSet::clearRecords()
{
    checkActive();
    if (isEditing())
        cancel();
    m_view.clear();
    m_natural.clear();
    m_records.clear();
    m_values.reset(fieldCount());
    m_cur = -1;
    m_bof = m_eof = true;
    notifyLinks(LinkEvent::DataSetChanged);
}

// --- view -------------------------------------------------------------------------

DataSet::Record *DataSet::current() const
{
    return m_cur >= 0 && m_cur < static_cast<int>(m_view.size()) ? m_view[m_cur] : nullptr;
}

void DataSet::renumberFrom(int pos)
{
    for (int i = pos; i < static_cast<int>(m_view.size()); ++i)
        m_view[i]->viewPos = i;
}

void DataSet::refreshView()
{
    Record *keep = current();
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
    auto it = std::upper_bound(m_view.begin(), m_view.end(), &record,
                               [this](const Record *a, const Record *b) { return m_order(*a, *b) < 0; });
    return static_cast<int>(it - m_view.begin());
}

// --- navigation -------------------------------------------------------------------

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    fire(DataSetEvent::BeforeScroll);
    const int old = m_cur;
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    if (old != m_cur) {
        calcFields();
        notifyLinks(LinkEvent::Scrolled);
    }
    fire(DataSetEvent::AfterScroll);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    fire(DataSetEvent::BeforeScroll);
    const int old = m_cur;
    m_cur = static_cast<int>(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    if (old != m_cur) {
        calcFields();
        notifyLinks(LinkEvent::Scrolled);
    }
    fire(DataSetEvent::AfterScroll);
}

int DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    fire(DataSetEvent::BeforeScroll);
    const int old = m_cur;
    const int count = static_cast<int>(m_view.size());
    if (distance > 0 && count > 0) {
        m_bof = false;
        const int target = m_cur + distance;
        if (target >= count) {
            m_cur = count - 1;
            m_eof = true;
        } else {
            m_cur = target;
        }
    } else if (distance < 0 && count > 0) {
        m_eof = false;
        const int target = m_cur + distance;
        if (target < 0) {
            m_cur = 0;
            m_bof = true;
        } else {
            m_cur = target;
        }
    }
    if (old != m_cur) {
        calcFields();
        notifyLinks(LinkEvent::Scrolled);
    }
    fire(DataSetEvent::AfterScroll);
    return m_cur - old;
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }

int DataSet::recNo() const
{
    if (m_state == DataSetState::Inactive || m_state == DataSetState::Insert || !current())
        return -1;
    return m_cur + 1;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    if (recNo >= 1 && recNo <= recordCount())
        moveToViewPos(recNo - 1);
}

void DataSet::moveToViewPos(int pos)
{
    checkActive();
    checkBrowseMode();
    Q_ASSERT(pos >= 0 && pos < recordCount());
    fire(DataSetEvent::BeforeScroll);
    const int old = m_cur;
    m_cur = pos;
    m_bof = m_eof = false;
    if (old != m_cur) {
        calcFields();
        notifyLinks(LinkEvent::Scrolled);
    }
    fire(DataSetEvent::AfterScroll);
}

// --- editing ----------------------------------------------------------------------

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (m_view.empty()) {
        insert();
        return;
    }
    fire(DataSetEvent::BeforeEdit);
    m_buffer.assign(current()->values, current()->values + fieldCount());
    m_modified = false;
    setState(DataSetState::Edit);
    fire(DataSetEvent::AfterEdit);
}

void DataSet::insert() { startNewRecord(false); }
void DataSet::append() { startNewRecord(true); }

void DataSet::startNewRecord(bool appending)
{
    checkActive();
    checkBrowseMode();
    fire(DataSetEvent::BeforeInsert);
    fire(DataSetEvent::BeforeScroll);
    m_insertPos = appending || m_cur < 0 ? recordCount() : m_cur;
    m_buffer.assign(m_fields.size(), Variant::null());
    if (appending)
        m_eof = true;
    setState(DataSetState::Insert);
    calcFields();
    fire(DataSetEvent::OnNewRecord);
    // Values set by the new-record handler are defaults, not edits.
    m_modified = false;
    notifyLinks(LinkEvent::DataSetChanged);
    fire(DataSetEvent::AfterInsert);
    fire(DataSetEvent::AfterScroll);
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    notifyLinks(LinkEvent::UpdateData);
    fire(DataSetEvent::BeforePost);
    for (const auto &f : m_fields) {
        if (f->isRequired() && f->fieldKind() == FieldKind::fkData && m_buffer[f->index()].isNullOrEmpty())
            raise(QStringLiteral("Field '%1' must have a value").arg(f->fieldName()));
    }
    const bool inserting = m_state == DataSetState::Insert;
    Record *rec = inserting ? nullptr : current();
    doPost(m_buffer, inserting, rec);

    if (inserting) {
        auto owned = std::make_unique<Record>();
        owned->id = m_nextId++;
        owned->values = m_values.take();
        std::move(m_buffer.begin(), m_buffer.end(), owned->values);
        rec = owned.get();
        // Natural order: before the record the new one was inserted at.
        if (m_insertPos < recordCount()) {
            auto it = std::find(m_natural.begin(), m_natural.end(), m_view[m_insertPos]);
            m_natural.insert(it, rec);
        } else {
            m_natural.push_back(rec);
        }
        m_records.push_back(std::move(owned));
    } else {
        std::move(m_buffer.begin(), m_buffer.end(), rec->values);
        m_view.erase(m_view.begin() + rec->viewPos);
        const int from = rec->viewPos;
        rec->viewPos = -1;
        renumberFrom(from);
        m_insertPos = from;
    }
    m_buffer.clear();
    if (passesFilter(*rec)) {
        int pos = insertPosFor(*rec);
        if (pos < 0)
            pos = std::min(m_insertPos, recordCount());
        m_view.insert(m_view.begin() + pos, rec);
        renumberFrom(pos);
        m_cur = pos;
    } else {
        m_cur = std::min(m_insertPos, recordCount() - 1);
    }
    m_bof = m_eof = m_view.empty();
    m_modified = false;
    setState(DataSetState::Browse);
    calcFields();
    notifyLinks(LinkEvent::DataSetChanged);
    fire(DataSetEvent::AfterPost);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    fire(DataSetEvent::BeforeCancel);
    m_buffer.clear();
    m_modified = false;
    if (m_state == DataSetState::Insert)
        m_eof = m_view.empty();
    setState(DataSetState::Browse);
    calcFields();
    notifyLinks(LinkEvent::DataSetChanged);
    fire(DataSetEvent::AfterCancel);
}

void DataSet::deleteRecord()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_view.empty())
        raise(QStringLiteral("Cannot perform this operation on an empty dataset"));
    fire(DataSetEvent::BeforeDelete);
    fire(DataSetEvent::BeforeScroll);
    Record *rec = current();
    doDelete(*rec);
    const int pos = m_cur;
    m_view.erase(m_view.begin() + pos);
    renumberFrom(pos);
    m_natural.erase(std::find(m_natural.begin(), m_natural.end(), rec));
    auto it = std::lower_bound(m_records.begin(), m_records.end(), rec->id,
                               [](const std::unique_ptr<Record> &r, Bookmark id) { return r->id < id; });
    Q_ASSERT(it != m_records.end() && it->get() == rec);
    m_values.give(rec->values);
    m_records.erase(it);
    m_cur = std::min(pos, recordCount() - 1);
    m_eof = m_view.empty() || pos >= recordCount();
    m_bof = m_view.empty();
    m_buffer.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    calcFields();
    notifyLinks(LinkEvent::DataSetChanged);
    fire(DataSetEvent::AfterDelete);
    fire(DataSetEvent::AfterScroll);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (!isEditing())
        return;
    notifyLinks(LinkEvent::UpdateData);
    if (m_modified)
        post();
    else
        cancel();
}

// --- values -----------------------------------------------------------------------

const Variant &DataSet::readValue(const Field &field) const
{
    if (m_state == DataSetState::Inactive || field.index() < 0)
        return kEmpty;
    const size_t i = static_cast<size_t>(field.index());
    if (field.fieldKind() == FieldKind::fkCalculated)
        return i < m_calcBuffer.size() ? m_calcBuffer[i] : kEmpty;
    if (!m_buffer.empty())
        return m_buffer[i];
    const Record *r = current();
    return r ? r->values[i] : kEmpty;
}

void DataSet::writeValue(Field &field, Variant value)
{
    const size_t i = static_cast<size_t>(field.index());
    if (m_state == DataSetState::CalcFields) {
        if (field.fieldKind() != FieldKind::fkCalculated)
            raise(QStringLiteral("Field '%1' cannot be modified").arg(field.fieldName()));
        m_calcBuffer[i] = std::move(value);
        return;
    }
    if (!isEditing())
        raise(QStringLiteral("Dataset not in edit or insert mode"));
    if (field.isReadOnly() || field.fieldKind() != FieldKind::fkData)
        raise(QStringLiteral("Field '%1' cannot be modified").arg(field.fieldName()));
    if (field.onValidate())
        field.onValidate()(field);
    m_buffer[i] = std::move(value);
    m_modified = true;
    if (field.onChange())
        field.onChange()(field);
    calcFields();
    notifyLinks(LinkEvent::RecordChanged, &field);
}

void DataSet::calcFields()
{
    if (!m_handlers[static_cast<int>(DataSetEvent::OnCalcFields)])
        return;
    m_calcBuffer.assign(m_fields.size(), Variant::null());
    if (!current() && m_buffer.empty())
        return;
    const DataSetState saved = m_state;
    m_state = DataSetState::CalcFields;
    try {
        fire(DataSetEvent::OnCalcFields);
    } catch (...) {
        m_state = saved;
        throw;
    }
    m_state = saved;
}

// --- bookmarks --------------------------------------------------------------------

Bookmark DataSet::bookmark() const
{
    if (m_state == DataSetState::Insert)
        return 0;
    const Record *r = current();
    return r ? r->id : 0;
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    auto it = std::lower_bound(m_records.begin(), m_records.end(), b,
                               [](const std::unique_ptr<Record> &r, Bookmark id) { return r->id < id; });
    return b != 0 && it != m_records.end() && (*it)->id == b && (*it)->viewPos >= 0;
}

void DataSet::gotoBookmark(Bookmark b)
{
    checkActive();
    if (!bookmarkValid(b))
        raise(QStringLiteral("Record not found"));
    auto it = std::lower_bound(m_records.begin(), m_records.end(), b,
                               [](const std::unique_ptr<Record> &r, Bookmark id) { return r->id < id; });
    moveToViewPos((*it)->viewPos);
}

// --- compare, locate, lookup ------------------------------------------------------

int DataSet::compareValues(const Variant &a, const Variant &b, bool caseInsensitive)
{
    const bool an = a.isNullOrEmpty(), bn = b.isNullOrEmpty();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const QVariant &x = a.toQVariant(), &y = b.toQVariant();
    const int tx = x.metaType().id(), ty = y.metaType().id();
    // Values of one stored type compare in place: indexes and look-ups run through here.
    if (tx == ty) {
        if (tx == QMetaType::Int) {
            const int p = *static_cast<const int *>(x.constData()), q = *static_cast<const int *>(y.constData());
            return p < q ? -1 : (q < p ? 1 : 0);
        }
        if (tx == QMetaType::Double) {
            const double p = *static_cast<const double *>(x.constData()), q = *static_cast<const double *>(y.constData());
            return p < q ? -1 : (q < p ? 1 : 0);
        }
    }
    if (tx == QMetaType::QString || ty == QMetaType::QString) {
        if (tx == ty)
            return QString::compare(x.toString(), y.toString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    if (tx == QMetaType::QDateTime && ty == QMetaType::QDateTime) {
        const QDateTime p = x.toDateTime(), q = y.toDateTime();
        return p < q ? -1 : (q < p ? 1 : 0);
    }
    if (tx == QMetaType::LongLong && ty == QMetaType::LongLong) {
        const qint64 p = x.toLongLong(), q = y.toLongLong();
        return p < q ? -1 : (q < p ? 1 : 0);
    }
    bool okx = false, oky = false;
    const double p = x.toDouble(&okx), q = y.toDouble(&oky);
    if (okx && oky)
        return p < q ? -1 : (q < p ? 1 : 0);
    return QString::compare(x.toString(), y.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

std::vector<Field *> DataSet::keyFieldList(const QString &keyFields) const
{
    std::vector<Field *> out;
    for (const QString &name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out.push_back(&fieldByName(name.trimmed()));
    if (out.empty())
        raise(QStringLiteral("No key fields given"));
    return out;
}

bool DataSet::matches(const Record &record, const std::vector<Field *> &fields, const QVariantList &values,
                      LocateOptions options) const
{
    const bool ci = options & static_cast<int>(LocateOption::CaseInsensitive);
    const bool partial = options & static_cast<int>(LocateOption::PartialKey);
    const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t k = 0; k < fields.size(); ++k) {
        const QVariant &fv = record.values[fields[k]->index()].toQVariant();
        const QVariant &sv = values[static_cast<int>(k)];
        const bool fieldNull = !fv.isValid() || fv.metaType().id() == QMetaType::Nullptr;
        if (!sv.isValid() || sv.metaType().id() == QMetaType::Nullptr) {
            if (!fieldNull)
                return false;
            continue;
        }
        if (fieldNull)
            return false;
        // Same stored type: compare in place, without conversions (the common case).
        if (fv.metaType() == sv.metaType()) {
            switch (fv.metaType().id()) {
            case QMetaType::Int:
                if (*static_cast<const int *>(fv.constData()) != *static_cast<const int *>(sv.constData()))
                    return false;
                continue;
            case QMetaType::Double:
                if (*static_cast<const double *>(fv.constData()) != *static_cast<const double *>(sv.constData()))
                    return false;
                continue;
            case QMetaType::QString: {
                const QString &a = *static_cast<const QString *>(fv.constData());
                const QString &b = *static_cast<const QString *>(sv.constData());
                if (partial ? !a.startsWith(b, cs) : a.compare(b, cs) != 0)
                    return false;
                continue;
            }
            default:
                break;
            }
        }
        if (valueClassOf(fields[k]->dataType()) == ValueClass::Text) {
            const QString a = fv.toString(), b = sv.toString();
            if (partial ? !a.startsWith(b, cs) : a.compare(b, cs) != 0)
                return false;
        } else if (compareValues(Variant(fv), Variant(sv), false) != 0) {
            return false;
        }
    }
    return true;
}

bool DataSet::locate(const QString &keyFields, const QVariantList &values, LocateOptions options)
{
    checkActive();
    const std::vector<Field *> fields = keyFieldList(keyFields);
    if (values.size() != static_cast<int>(fields.size()))
        raise(QStringLiteral("Locate: %1 key fields but %2 values").arg(fields.size()).arg(values.size()));
    checkBrowseMode();
    // Search values take the key field's type once, so "12" finds the integer 12.
    QVariantList typed;
    for (size_t k = 0; k < fields.size(); ++k)
        typed.append(convertToFieldType(fields[k]->dataType(), 0, Variant(values[static_cast<int>(k)]),
                                        fields[k]->fieldName()).toQVariant());
    for (int i = 0; i < recordCount(); ++i) {
        if (matches(*m_view[i], fields, typed, options)) {
            moveToViewPos(i);
            return true;
        }
    }
    return false;
}

bool DataSet::locate(const QString &keyFields, const Variant &value, LocateOptions options)
{
    return locate(keyFields, QVariantList{value.toQVariant()}, options);
}

Variant DataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields) const
{
    checkActive();
    const std::vector<Field *> fields = keyFieldList(keyFields);
    if (values.size() != static_cast<int>(fields.size()))
        raise(QStringLiteral("Lookup: %1 key fields but %2 values").arg(fields.size()).arg(values.size()));
    const std::vector<Field *> results = keyFieldList(resultFields);
    QVariantList typed;
    for (size_t k = 0; k < fields.size(); ++k)
        typed.append(convertToFieldType(fields[k]->dataType(), 0, Variant(values[static_cast<int>(k)]),
                                        fields[k]->fieldName()).toQVariant());
    for (const Record *r : m_view) {
        if (!matches(*r, fields, typed, 0))
            continue;
        if (results.size() == 1)
            return r->values[results[0]->index()];
        QVariantList out;
        for (const Field *f : results)
            out.append(r->values[f->index()].toQVariant());
        return Variant(QVariant(out));
    }
    return Variant::null();
}

// --- filter -----------------------------------------------------------------------

void DataSet::compileFilter()
{
    if (m_filterText.trimmed().isEmpty()) {
        m_filterExpr.reset();
        return;
    }
    const auto resolve = [this](const QString &name) -> std::pair<int, FieldType> {
        const Field *f = findField(name);
        if (!f || f->fieldKind() != FieldKind::fkData)
            return {-1, FieldType::ftUnknown};
        return {f->index(), f->dataType()};
    };
    m_filterExpr = FilterExpression::parse(m_filterText, resolve,
                                           m_filterOptions & static_cast<int>(FilterOption::CaseInsensitive),
                                           !(m_filterOptions & static_cast<int>(FilterOption::NoPartialCompare)));
}

bool DataSet::passesFilter(const Record &record) const
{
    if (!m_filtered || !m_filterExpr)
        return true;
    return m_filterExpr->evaluate([&record](int index) { return record.values[index]; });
}

void DataSet::setFilter(const QString &expression)
{
    if (expression == m_filterText)
        return;
    if (!isActive() || !m_filtered) {
        m_filterText = expression;
        m_filterExpr.reset();
        return;
    }
    checkBrowseMode();
    const QString previous = m_filterText;
    m_filterText = expression;
    try {
        compileFilter();
    } catch (...) {
        m_filterText = previous;
        compileFilter();
        throw;
    }
    refreshView();
    notifyLinks(LinkEvent::DataSetChanged);
    first();
}

void DataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    if (!isActive()) {
        m_filtered = filtered;
        return;
    }
    checkBrowseMode();
    if (filtered)
        compileFilter(); // raises before anything changes
    m_filtered = filtered;
    refreshView();
    notifyLinks(LinkEvent::DataSetChanged);
    first();
}

void DataSet::setFilterOptions(FilterOptions options)
{
    if (options == m_filterOptions)
        return;
    m_filterOptions = options;
    if (isActive() && m_filtered) {
        checkBrowseMode();
        compileFilter();
        refreshView();
        notifyLinks(LinkEvent::DataSetChanged);
        first();
    }
}

// --- events and links -------------------------------------------------------------

const DataSet::NotifyEvent &DataSet::handler(DataSetEvent event) const
{
    return m_handlers[static_cast<int>(event)];
}

void DataSet::setHandler(DataSetEvent event, NotifyEvent handler)
{
    m_handlers[static_cast<int>(event)] = std::move(handler);
}

void DataSet::fire(DataSetEvent event)
{
    // A copy, so that a handler may replace itself while it runs.
    const NotifyEvent h = m_handlers[static_cast<int>(event)];
    if (h)
        h(*this);
}

void DataSet::setState(DataSetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    notifyLinks(LinkEvent::StateChanged);
}

void DataSet::disableControls()
{
    if (m_disableCount++ == 0)
        m_pendingChange = false;
}

void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingChange) {
        m_pendingChange = false;
        notifyLinks(LinkEvent::DataSetChanged);
    }
}

void DataSet::notifyLinks(LinkEvent event, Field *field)
{
    if (m_disableCount > 0) {
        m_pendingChange = true;
        return;
    }
    const auto sources = m_sources;
    for (const QPointer<DataSource> &s : sources) {
        if (!s)
            continue;
        switch (event) {
        case LinkEvent::ActiveChanged: s->notifyActiveChanged(); break;
        case LinkEvent::DataSetChanged: s->notifyDataSetChanged(); break;
        case LinkEvent::Scrolled: s->notifyScrolled(); break;
        case LinkEvent::RecordChanged: s->notifyRecordChanged(field); break;
        case LinkEvent::StateChanged: s->notifyStateChanged(); break;
        case LinkEvent::UpdateData: s->notifyUpdateData(); break;
        }
    }
}

void DataSet::attachSource(DataSource *source)
{
    m_sources.push_back(source);
}

void DataSet::detachSource(DataSource *source)
{
    m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(),
                                   [source](const QPointer<DataSource> &s) { return !s || s == source; }),
                    m_sources.end());
}

} // namespace data
