/*
 * Implements the link and provider plumbing, the layout cursor and the drawing mask. A link
 * registers in one provider's list, a provider relays chosen events to a copy of that list, and a
 * provider being destroyed nulls the pointer of each link still listed. TOptimization::SetActive
 * clears, binds a job (the root's current job with UseInMemory, otherwise one read from FileName),
 * selects layout 0 and tells the links. SetItem, Next, Draw and HitTest then move over that job's
 * layouts. TDisplay folds its options into the bit mask that Draw passes on.
 */
#include "report/reports/optimization.h"

#include "platform/corlith/corlith_draw.h"
#include "platform/corlith/corlith_job.h"
#include "report/reports/machinesdm.h"
#include "platform/system/prompt.h"

#include <QFileInfo>

TXMemDataLink::~TXMemDataLink()
{
    // Without this the provider would keep calling into a destroyed link.
    Unlink();
}

void TXMemDataLink::SetProvider(TXCustomMemProvider *provider)
{
    if (provider == m_provider)
        return;
    // Link would unlink too, but a null provider skips Link, so this call is what detaches in that
    // case.
    Unlink();
    if (provider)
        Link(provider);
}

bool TXMemDataLink::Link(TXCustomMemProvider *provider)
{
    if (provider == m_provider)
        return false;
    // A link sits in one provider's list only, or the old provider would keep a stale entry.
    Unlink();
    if (!provider || !provider->AddLink(this))
        return false;
    m_provider = provider;
    return true;
}

bool TXMemDataLink::Unlink()
{
    if (!m_provider)
        return false;
    // The pointer is cleared first; the result only says a provider was set, not whether
    // RemoveLink found the link.
    TXCustomMemProvider *provider = m_provider;
    m_provider = nullptr;
    provider->RemoveLink(this);
    return true;
}

TXCustomMemProviderEvent TXMemDataLink::ProviderEvent(TXCustomMemProviderEvent event, std::intptr_t)
{
    return event;
}

void TXMemDataLink::DataChanged() {}

TXCustomMemProvider::TXCustomMemProvider(QObject *owner) : components::TActionList(owner) {}

TXCustomMemProvider::~TXCustomMemProvider()
{
    // The copy is walked after clearing, so no RemoveLink runs on the list; the links are
    // detached, not deleted.
    const QList<TXMemDataLink *> links = m_links;
    m_links.clear();
    for (TXMemDataLink *link : links)
        link->m_provider = nullptr;
}

bool TXCustomMemProvider::AddLink(TXMemDataLink *link)
{
    if (!link)
        return false;
    m_links.append(link);
    return true;
}

bool TXCustomMemProvider::RemoveLink(TXMemDataLink *link)
{
    return m_links.removeOne(link);
}

void TXCustomMemProvider::NotifyLinks(TXCustomMemProviderEvent event, std::intptr_t info)
{
    // In this implementation mpSelect, and any value other than the three, returns without telling
    // any link.
    if (event != mpActive && event != mpChanged && event != mpChangedElaborato)
        return;
    // A link may unlink itself while told; walk a copy and skip the ones gone.
    const QList<TXMemDataLink *> links = m_links;
    for (TXMemDataLink *link : links)
        if (m_links.contains(link))
            link->ProviderEvent(event, info);
}

TOptimization::TOptimization(QObject *owner) : TXCustomMemProvider(owner) {}

TOptimization::~TOptimization()
{
    Clear();
}

MainRec TOptimization::GetMain() const
{
    return MainRec(GetLMain());
}

void TOptimization::Clear()
{
    // Only with UseInMemory off is the root's current job freed, and DelAllMEM's result stored
    // back as the new current job.
    const MainRec root = GetMain();
    if (!m_useInMemory && root && root.currentJob())
        root.setCurrentJob(JobRec(DelAllMEM(root.currentJob().address())));
    // Item and LastIndex at -1 make SetItem return early until SetActive finds a layout.
    m_job = JobRec();
    m_element = LayoutRec();
    m_item = -1;
    m_lastIndex = -1;
}

void TOptimization::SetActive(bool value)
{
    // Dropping Active and clearing first means a failed open leaves an inactive cursor with no
    // job.
    m_active = false;
    Clear();
    if (value) {
        const MainRec root = GetMain();
        if (m_useInMemory && root && root.currentJob()) {
            m_job = root.currentJob();
            m_fileName = m_job.filePath();
            m_active = true;
        } else if (QFileInfo(m_fileName).isFile() && root) {
            // The file existing is enough to turn Active on, even when reading returns non-zero or
            // gives no job; then no layout is selected and Item stays -1.
            if (MrReadMATRICOLA(root.address(), m_fileName.toUtf8().constData()) == 0 && root.currentJob())
                m_job = root.currentJob();
            m_active = true;
        }
        if (m_active) {
            EditorMATRICOLA(root.address(), "OPTION.DAT");
            if (m_job)
                RecountUsedSheets(m_job);
            // Item counts from 0, and LastIndex, from NumEndMEM, bounds SetItem.
            if (m_job && m_job.firstLayout()) {
                m_element = m_job.firstLayout();
                m_lastIndex = NumEndMEM(m_element.address());
                m_item = 0;
            }
        }
    }
    // Sent on every call, even when Active did not change.
    NotifyLinks(mpActive, m_active ? 1 : 0);
}

void TOptimization::SetItem(int value)
{
    // With no layouts (LastIndex -1) every move reports PastEnd and sends nothing.
    m_pastEnd = true;
    if (m_lastIndex < 0)
        return;
    // With LastIndex 4, SetItem(7) leaves Item at 4 and PastEnd true, and SetItem(-3) gives Item 0
    // with PastEnd false.
    if (value > m_lastIndex) {
        m_item = m_lastIndex;
    } else {
        m_item = value < 0 ? 0 : value;
        m_pastEnd = false;
    }
    // The requested index, not the clamped one: past the end this is nil.
    m_element = LayoutRec(GetElmMEM(m_job.firstLayout().address(), value));
    NotifyLinks(mpChangedElaborato, reinterpret_cast<std::intptr_t>(m_element.address()));
}

void TOptimization::SetFileName(const QString &value)
{
    if (value.isEmpty())
        return;
    // The bound job is dropped now, but the new file is only read at the next SetActive(true).
    if (QFileInfo(value).isFile()) {
        SetActive(false);
        m_fileName = value;
    } else {
        sys::showMessage(sys::PromptKind::Information, QString(),
                         QStringLiteral("Error FIle [") + value + QStringLiteral("] : Not Found"));
    }
}

void TOptimization::SetUseInMemory(bool value)
{
    if (value == m_useInMemory)
        return;
    m_useInMemory = value;
    // Clear runs with the new value, so switching on forgets the loaded job without freeing it,
    // while switching off frees the root's current job.
    SetActive(false);
}

void TOptimization::AssignResult(JobRec job)
{
    m_active = false;
    // Freeing the current job here would leave the job being bound dangling when it is
    // that job (the usual call): forget without freeing in that case.
    const MainRec root = GetMain();
    const bool bindsCurrent = job && root && root.currentJob() == job;
    const bool useInMemory = m_useInMemory;
    m_useInMemory = m_useInMemory || bindsCurrent;
    Clear();
    m_useInMemory = useInMemory;
    // SetActive(false) also tells the links mpActive with 0.
    if (!job) {
        SetActive(false);
        return;
    }
    // Active stays false: a later SetActive(true) clears m_job and binds the root's current job,
    // so the assigned job is the one used only when it is that job.
    m_job = job;
    m_useInMemory = true;
}

LayoutRec TOptimization::Next()
{
    SetItem(m_item + 1);
    return m_element;
}

void TOptimization::Draw(QPainter *canvas, const QRect &rect, int rows, int columns, std::uint32_t mask)
{
    const MainRec root = GetMain();
    if (!m_active || !root || !m_job || !m_element || !canvas || rows <= 0 || columns <= 0)
        return;
    // With rect.left() 0, rect.right() 300 and 3 columns, cells are 100 wide and start at 0, 100
    // and 200.
    const int width = (rect.right() - rect.left()) / columns;
    const int height = (rect.bottom() - rect.top()) / rows;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int left = rect.left() + j * width, top = rect.top() + i * height;
            // Once past the end, the remaining cells stay blank; before each print the drawn flags
            // are reset through forEachRec from the current element.
            if (!m_pastEnd && m_element) {
                forEachRec(m_element, "TOptimization::Draw", [](const LayoutRec &layout) { layout.setDrawnFlag(0); });
                PrintElab(canvas, m_element.address(), root.address(), m_job.address(), 0, mask, left, top, left + width,
                          top + height);
            }
            // A 2 x 2 grid drawn from Item 0 draws layouts 0 to 3 and leaves Item on 3.
            if (i != rows - 1 || j != columns - 1)
                Next();
        }
    }
}

void *TOptimization::HitTest(int x, int y)
{
    // The cut tree is queried at screen coordinates, so the result follows the element's last
    // drawing.
    if (!m_element || GetModeTovra() <= 0)
        return nullptr;
    void *hit = QueryFromScreenTAGLIO(m_element.cutTree().address(), x, y);
    if (hit) {
        // Only this callback sees mpSelect, since NotifyLinks in this class relays nothing for it.
        if (OnXelDataEvent)
            OnXelDataEvent(this, mpSelect, reinterpret_cast<std::intptr_t>(hit));
        NotifyLinks(mpSelect, reinterpret_cast<std::intptr_t>(hit));
    }
    return hit;
}

TDisplay::TDisplay(std::function<void()> onChange, QObject *parent) : QObject(parent), m_onChange(std::move(onChange)) {}

void TDisplay::change(bool &field, bool value)
{
    if (field == value)
        return;
    field = value;
    if (m_onChange)
        m_onChange();
}

std::uint32_t TDisplay::GetMask() const
{
    // Offcut and Tagli alone give 1 | 4 = 5; All adds every bit but 256, so the defaults plus All
    // give 0xFFFFFEFF.
    std::uint32_t mask = 0;
    mask |= m_Offcut ? 1u : 0u;
    mask |= m_Traversi ? 2u : 0u;
    mask |= m_Tagli ? 4u : 0u;
    mask |= m_Errori ? 8u : 0u;
    mask |= m_Shape ? 16u : 0u;
    mask |= m_Mono ? 32u : 0u;
    mask |= m_Multiple ? 64u : 0u;
    mask |= m_TagliXYZVW ? 128u : 0u;
    mask |= m_NoDisplay ? 256u : 0u;
    mask |= m_All ? 0xFFFFFEFFu : 0u;
    return mask;
}
