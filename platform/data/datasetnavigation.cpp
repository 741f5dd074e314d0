// Dataset navigation: moving through the view, record numbers and bookmarks.
#include "platform/data/dataset.h"

namespace data {

// --- navigation -------------------------------------------------------------------

void DataSet::first()
{
    // BeforeScroll and AfterScroll always fire, even when the cursor does not move; field
    // recalculation and the Scrolled notice run only on a real move. An empty view leaves the
    // cursor at -1 with both bof and eof set.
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
    // On an empty view size - 1 is -1, so the cursor becomes -1 and bof is set as well as eof.
    m_cur = static_cast<int>(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    if (old != m_cur) {
        calcFields();
        notifyLinks(LinkEvent::Scrolled);
    }
    fire(DataSetEvent::AfterScroll);
}

// Clamps to the view and returns the distance actually moved: with 5 records at position 3,
// moveBy(4) stops at 4, sets eof and returns 1. A zero distance or an empty view changes neither
// cursor nor flags.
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

// 1-based; -1 when inactive, inserting, or with no current record.
int DataSet::recNo() const
{
    if (m_state == DataSetState::Inactive || m_state == DataSetState::Insert || !current())
        return -1;
    return m_cur + 1;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    // Numbers outside 1..recordCount are ignored without error.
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
    // A direct move clears both end flags, even for the first or last record.
    m_bof = m_eof = false;
    if (old != m_cur) {
        calcFields();
        notifyLinks(LinkEvent::Scrolled);
    }
    fire(DataSetEvent::AfterScroll);
}

// --- bookmarks --------------------------------------------------------------------

Bookmark DataSet::bookmark() const
{
    // The record id serves as bookmark; 0 stands for no record, including while inserting.
    if (m_state == DataSetState::Insert)
        return 0;
    const Record *r = current();
    return r ? r->id : 0;
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    const Record *r = findRecord(b);
    // A record that exists but has no view position (viewPos below zero) does not count, so
    // gotoBookmark raises for it.
    return r && r->viewPos >= 0;
}

void DataSet::gotoBookmark(Bookmark b)
{
    checkActive();
    if (!bookmarkValid(b))
        raise(QStringLiteral("Record not found"));
    moveToViewPos(findRecord(b)->viewPos);
}

} // namespace data
