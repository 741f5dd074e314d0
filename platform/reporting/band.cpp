/*
 * Implements report bands and the guarded calling of the handlers a form text assigns them. A band
 * made with a Report as parent becomes one of its components; its controls are its ReportControl
 * children, and its child band is found among the report's children by parentBand. Setting an
 * Event replaces any earlier handler with a lambda that calls it; each run method goes through
 * runReportHandler, which turns an exception into an aborted report run, after which the print or
 * more flag is forced to false.
 */
#include "platform/reporting/band.h"

#include "platform/components/component.h"

#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"

namespace reporting {

Band::Band(BandType type, QObject *parent) : QObject(parent), m_type(type)
{
    // The report owns its bands as components, so form texts and layout files find them by name.
    if (qobject_cast<Report *>(parent))
        components::setOwner(this, parent);
}

// Ordinals outside 0 to SubDetail are ignored: 2 makes a plain band Detail, while 2 on a ChildBand
// leaves it Child.
void Band::setBandTypeOrdinal(int type)
{
    // Child and sub-detail bands keep the type their class gives them.
    if (type >= 0 && type <= int(BandType::SubDetail) && m_type != BandType::Child && m_type != BandType::SubDetail)
        m_type = BandType(type);
}

void Band::insertChild(QObject *child)
{
    // Only reparents; controls() and childComponents() include the child afterwards only if it is
    // a ReportControl.
    child->setParent(this);
}

QList<QObject *> Band::childComponents() const
{
    QList<QObject *> out;
    for (ReportControl *control : controls())
        out << control;
    return out;
}

Report *Band::report() const
{
    return qobject_cast<Report *>(parent());
}

QList<ReportControl *> Band::controls() const
{
    QList<ReportControl *> out;
    for (QObject *child : children())
        if (auto *control = qobject_cast<ReportControl *>(child))
            out << control;
    return out;
}

Band *Band::childBand() const
{
    const QObject *owner = parent();
    if (!owner)
        return nullptr;
    // Scans all the report's children in order; the first ChildBand whose parentBand is this band
    // is returned, so of two pointing at the same band only the earlier is found.
    for (QObject *sibling : owner->children())
        if (auto *child = qobject_cast<ChildBand *>(sibling); child && child->parentBand() == this)
            return child;
    return nullptr;
}

void runReportHandler(QObject *control, Report *report, QLatin1StringView event, const std::function<void()> &body)
{
    // The handler's name is made only for the error: handlers run thousands of times a report.
    try {
        body();
    } catch (const std::exception &error) {
        const sys::Error failure = sys::makeError(
            sys::ErrorCode::Internal,
            QStringLiteral("The report handler %1 of %2 failed: %3")
                .arg(control->objectName() + event, control->objectName(), QString::fromLocal8Bit(error.what())),
            report ? report->objectName() : QString());
        // Without a report there is no run to abort, so the exception goes on to the caller; with
        // one, abortRun records the failure and the exception stops here.
        if (!report)
            throw;
        report->abortRun(failure);
    }
}

void Band::runBeforePrint(bool &print)
{
    if (!m_beforePrint)
        return;
    // print is captured by reference, so the handler's answer reaches the caller.
    runReportHandler(this, report(), QLatin1StringView("BeforePrint"), [&] { m_beforePrint(*this, print); });
    // A failed handler prints nothing more.
    if (Report *owner = report(); owner && owner->runFailed())
        print = false;
}

void Band::runAfterPrint(bool printed)
{
    if (m_afterPrint)
        runReportHandler(this, report(), QLatin1StringView("AfterPrint"),
                         [&] { m_afterPrint(*this, printed); });
}

void Band::setBeforePrintEvent(const components::Event &event)
{
    m_beforePrintEvent = event;
    // Clearing first means an unassigned event also drops a handler set earlier with
    // setBeforePrint.
    m_beforePrint = {};
    if (event.isAssigned())
        m_beforePrint = [event](Band &sender, bool &print) { event.call(&sender, print); };
}

void Band::setAfterPrintEvent(const components::Event &event)
{
    m_afterPrintEvent = event;
    m_afterPrint = {};
    if (event.isAssigned())
        m_afterPrint = [event](Band &sender, bool printed) { event.call(&sender, printed); };
}

ChildBand::ChildBand(QObject *parent) : Band(BandType::Child, parent) {}

GroupBand::GroupBand(QObject *parent) : Band(BandType::GroupHeader, parent) {}

SubDetail::SubDetail(QObject *parent) : Band(BandType::SubDetail, parent) {}

void SubDetail::setNeedDataEvent(const components::Event &event)
{
    m_needDataEvent = event;
    // As with the print events, an unassigned event leaves no handler, so hasNeedData() turns
    // false.
    m_needData = {};
    if (event.isAssigned())
        m_needData = [event](SubDetail &sender, bool &more) { event.call(&sender, more); };
}

void SubDetail::runNeedData(bool &more)
{
    if (!m_needData)
        return;
    runReportHandler(this, report(), QLatin1StringView("NeedData"), [&] { m_needData(*this, more); });
    // After a failed handler more is false, so no further record is asked for.
    if (Report *owner = report(); owner && owner->runFailed())
        more = false;
}

} // namespace reporting
