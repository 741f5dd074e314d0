/*
 * Relays a dataset's notifications to registered links and to the source's own callbacks, keeping
 * the back references on both sides consistent. A DataSet calls the private notify methods on each
 * attached source; every notify method except notifyActiveChanged and dataSetGone returns early
 * while the source is disabled, then walks a snapshot of the links. Links register through
 * setDataSource, which calls addLink and removeLink, and each destructor unhooks the other side.
 * Each link caches whether it was editing, so editingChanged fires only on a real change.
 */
#include "platform/data/datasource.h"

#include <algorithm>

namespace data {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource()
{
    // Unhooks from both sides: the dataset stops notifying this source, and each link's pointer is
    // cleared so a link destroyed later does not call back into it.
    if (m_dataSet)
        m_dataSet->detachSource(this);
    for (DataLink *l : m_links)
        l->m_source = nullptr;
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->detachSource(this);
    m_dataSet = dataSet;
    if (dataSet)
        dataSet->attachSource(this);
    // Links are told even when the source is disabled, because notifyActiveChanged does not check
    // m_enabled.
    notifyActiveChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    notifyActiveChanged();
}

DataSetState DataSource::state() const
{
    return m_enabled && m_dataSet ? m_dataSet->state() : DataSetState::Inactive;
}

template <typename F> void DataSource::eachLink(F f)
{
    // A copy: a link may leave the source while it is told.
    const std::vector<DataLink *> links = m_links;
    for (DataLink *l : links) {
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end())
            f(*l);
    }
}

void DataSource::notifyActiveChanged()
{
    // Bypasses m_enabled: a disabled source reports itself inactive once.
    eachLink([](DataLink &l) {
        // isEditing goes through isActive, which is false for a disabled source, so disabling
        // turns the cached flag off and fires editingChanged.
        const bool editing = l.isEditing();
        if (editing != l.m_editing) {
            l.m_editing = editing;
            l.editingChanged();
        }
        l.activeChanged();
    });
    if (m_onDataChange)
        m_onDataChange(*this, nullptr);
}

void DataSource::notifyDataSetChanged()
{
    if (!m_enabled)
        return;
    eachLink([](DataLink &l) { l.dataSetChanged(); });
    if (m_onDataChange)
        m_onDataChange(*this, nullptr);
}

void DataSource::notifyScrolled()
{
    if (!m_enabled)
        return;
    eachLink([](DataLink &l) { l.dataSetScrolled(); });
    if (m_onDataChange)
        m_onDataChange(*this, nullptr);
}

void DataSource::notifyRecordChanged(Field *field)
{
    if (!m_enabled)
        return;
    eachLink([field](DataLink &l) { l.recordChanged(field); });
    if (m_onDataChange)
        m_onDataChange(*this, field);
}

void DataSource::notifyStateChanged()
{
    if (!m_enabled)
        return;
    // Only links whose editing status actually flipped hear of the change; the state callback runs
    // on every state change.
    eachLink([](DataLink &l) {
        const bool editing = l.isEditing();
        if (editing != l.m_editing) {
            l.m_editing = editing;
            l.editingChanged();
        }
    });
    if (m_onStateChange)
        m_onStateChange(*this);
}

void DataSource::notifyUpdateData()
{
    if (!m_enabled)
        return;
    // The source callback runs before the links' updateData.
    if (m_onUpdateData)
        m_onUpdateData(*this);
    eachLink([](DataLink &l) { l.updateData(); });
}

void DataSource::dataSetGone()
{
    m_dataSet = nullptr;
    // Runs with the dataset already gone: editing flags drop without editingChanged, and each link
    // gets activeChanged, where isActive now reads false.
    eachLink([](DataLink &l) {
        l.m_editing = false;
        l.activeChanged();
    });
}

void DataSource::addLink(DataLink *link)
{
    m_links.push_back(link);
}

void DataSource::removeLink(DataLink *link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

DataLink::DataLink() = default;

DataLink::~DataLink()
{
    if (m_source)
        m_source->removeLink(this);
}

// The editing flag is refreshed silently, then activeChanged fires even if the dataset's status is
// unchanged.
void DataLink::setDataSource(DataSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->removeLink(this);
    m_source = source;
    if (source)
        source->addLink(this);
    m_editing = isEditing();
    activeChanged();
}

DataSet *DataLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

bool DataLink::isActive() const
{
    return m_source && m_source->isEnabled() && dataSet() && dataSet()->isActive();
}

bool DataLink::isEditing() const
{
    return isActive() && dataSet()->isEditing();
}

bool DataLink::edit()
{
    // Asks the dataset to edit only when it is not editing already; the return reports the state
    // afterwards, so an edit that did not take effect gives false.
    if (!isActive())
        return false;
    if (!dataSet()->isEditing())
        dataSet()->edit();
    return dataSet()->isEditing();
}

void FieldDataLink::setFieldName(const QString &name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    dataChange();
}

Field *FieldDataLink::field() const
{
    // Resolved by name on every call, so it follows the fields of whatever dataset is open now.
    return isActive() && !m_fieldName.isEmpty() ? dataSet()->findField(m_fieldName) : nullptr;
}

void FieldDataLink::dataChange()
{
    if (m_onDataChange)
        m_onDataChange();
}

void FieldDataLink::activeChanged()
{
    // The active handler runs first, then the data handler, so a control learns of the new status
    // before it refreshes.
    if (m_onActiveChange)
        m_onActiveChange();
    dataChange();
}

void FieldDataLink::dataSetChanged() { dataChange(); }
void FieldDataLink::dataSetScrolled() { dataChange(); }

void FieldDataLink::recordChanged(Field *changed)
{
    // Only this field's changes concern the control.
    if (changed && changed == field())
        dataChange();
}

void FieldDataLink::editingChanged()
{
    if (m_onEditingChange)
        m_onEditingChange();
}

void FieldDataLink::updateData()
{
    if (m_onUpdateData)
        m_onUpdateData();
}

} // namespace data
