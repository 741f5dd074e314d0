// Dataset editing: edit, insert, post, cancel, delete, field values and calculated fields.
#include "platform/data/dataset.h"

#include <algorithm>

namespace data {

namespace {
// readValue returns references, so the Empty answer needs static storage.
const Variant kEmpty;
} // namespace

// --- editing ----------------------------------------------------------------------

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    // Editing an empty view starts a new record instead.
    if (m_view.empty()) {
        insert();
        return;
    }
    fire(DataSetEvent::BeforeEdit);
    // Writes go to this copy of the current row until post or cancel.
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
    // Any pending edit is posted or cancelled before the new record starts.
    checkBrowseMode();
    fire(DataSetEvent::BeforeInsert);
    fire(DataSetEvent::BeforeScroll);
    // insert puts the new record at the current position and append puts it at the end. For
    // example, with 5 records and the cursor at 2, insert gives 2 and append gives 5. The new
    // record exists only in the edit buffer until post.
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
    // UpdateData comes first so that linked controls write pending input into the buffer before
    // the required fields are checked. If a check or doPost raises, the state and the buffer stay
    // as they are.
    notifyLinks(LinkEvent::UpdateData);
    fire(DataSetEvent::BeforePost);
    for (const auto &f : m_fields) {
        if (f->isRequired() && f->fieldKind() == FieldKind::fkData && m_buffer[f->index()].isNullOrEmpty())
            raise(QStringLiteral("Field '%1' must have a value").arg(f->fieldName()));
    }
    const bool inserting = m_state == DataSetState::Insert;
    Record *rec = inserting ? nullptr : current();
    doPost(m_buffer, inserting, rec);

    // newRecord moves the buffer's values into the new row.
    if (inserting) {
        rec = newRecord(m_buffer);
        // Natural order: before the record the new one was inserted at.
        if (m_insertPos < recordCount()) {
            auto it = std::find(m_natural.begin(), m_natural.end(), m_view[m_insertPos]);
            m_natural.insert(it, rec);
        } else {
            m_natural.push_back(rec);
        }
    } else {
        // An edited record is taken out of the view and inserted again, because its new values may
        // move it under the order or the filter. Its old position stands in as m_insertPos.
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
        // A record that fails the filter leaves the cursor at its old position, or on the last
        // record. For example, editing the record at 3 of 4 so that it is filtered out leaves 3
        // records with the cursor at 2.
        m_cur = std::min(m_insertPos, recordCount() - 1);
    }
    m_bof = m_eof = m_view.empty();
    m_modified = false;
    // This runs while the state is still Edit or Insert, once the record and its bookmark are in
    // the cache.
    recordStored(*rec, inserting);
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
    // append had set m_eof to true, so it is restored from the view here. The cache is untouched,
    // because the new record lived only in the buffer.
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
    if (deleteCurrentOwnWay())
        return;
    fire(DataSetEvent::BeforeDelete);
    fire(DataSetEvent::BeforeScroll);
    Record *rec = current();
    // doDelete may raise, and it does so before the cache is touched.
    doDelete(*rec);
    const int pos = m_cur;
    m_view.erase(m_view.begin() + pos);
    renumberFrom(pos);
    m_natural.erase(std::find(m_natural.begin(), m_natural.end(), rec));
    auto it = std::lower_bound(m_records.begin(), m_records.end(), rec->id,
                               [](const Record *r, Bookmark id) { return r->id < id; });
    Q_ASSERT(it != m_records.end() && *it == rec);
    // The record leaves the view, the natural order and the bookmark list before its row and the
    // record itself go back to the pools.
    m_values.give(rec->values);
    m_records.erase(it);
    m_recordPool.give(rec);
    // The cursor stays at the same position, which now holds the next record, or moves to the last
    // one. For example, deleting position 2 of 3 gives cursor 1 and eof true.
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
    // Input taken from the controls counts as a modification, so it is posted rather than
    // cancelled.
    notifyLinks(LinkEvent::UpdateData);
    if (m_modified)
        post();
    else
        cancel();
}

// --- values -----------------------------------------------------------------------

const Variant &DataSet::readValue(const Field &field) const
{
    // Calculated fields read the calculation buffer. Data fields read the edit buffer while it is
    // non-empty and the current row otherwise. The answer is Empty when inactive, when the field
    // is unattached, or when there is no record.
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
    // While OnCalcFields runs, only calculated fields can be written, and only into m_calcBuffer.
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
    // The validate handler runs before the value is stored, so raising there refuses the value.
    // The change handler runs after it is stored.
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
    // With no OnCalcFields handler, m_calcBuffer is left as it is. readValue's size check covers a
    // buffer that was never filled.
    if (!m_handlers[static_cast<int>(DataSetEvent::OnCalcFields)])
        return;
    m_calcBuffer.assign(m_fields.size(), Variant::null());
    if (!current() && m_buffer.empty())
        return;
    const DataSetState saved = m_state;
    // The CalcFields state sends the handler's writes to m_calcBuffer. The saved state comes back
    // even when the handler throws.
    m_state = DataSetState::CalcFields;
    try {
        fire(DataSetEvent::OnCalcFields);
    } catch (...) {
        m_state = saved;
        throw;
    }
    m_state = saved;
}

} // namespace data
