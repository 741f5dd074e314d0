// Dataset notification: event handlers, state changes and the data links.
#include "platform/data/dataset.h"

#include "platform/data/datasource.h"

#include <algorithm>

namespace data {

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
    // Each event indexes its own slot; an empty slot is skipped.
    const NotifyEvent &installed = m_handlers[static_cast<int>(event)];
    if (!installed)
        return;
    // A copy, so that a handler may replace itself while it runs.
    const NotifyEvent h = installed;
    h(*this);
}

void DataSet::setState(DataSetState state)
{
    // Links hear only of real state changes.
    if (state == m_state)
        return;
    m_state = state;
    notifyLinks(LinkEvent::StateChanged);
}

void DataSet::disableControls()
{
    // Nesting counter: only the outermost disable clears the pending flag.
    if (m_disableCount++ == 0)
        m_pendingChange = false;
}

void DataSet::enableControls()
{
    // An enable without a matching disable is ignored. Leaving the outermost level sends one
    // DataSetChanged if anything was suppressed meanwhile.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingChange) {
        m_pendingChange = false;
        notifyLinks(LinkEvent::DataSetChanged);
    }
}

void DataSet::notifyLinks(LinkEvent event, Field *field)
{
    // While disabled, every event kind, scrolls and field changes included, is folded into the
    // single pending flag.
    if (m_disableCount > 0) {
        m_pendingChange = true;
        return;
    }
    if (m_sources.empty())
        return;
    // Iterates a copy so a source detaching during a notification does not disturb the loop;
    // sources already destroyed show as null and are skipped.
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
    // Removes the given source and also purges entries whose source has been destroyed.
    m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(),
                                   [source](const QPointer<DataSource> &s) { return !s || s == source; }),
                    m_sources.end());
}

} // namespace data
