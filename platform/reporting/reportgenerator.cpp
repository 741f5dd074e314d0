/*
 * Runs a report once: run() takes the master's records, prints the report's groups, then for each
 * record the detail band and its sub-details, and ends with the summary and the last page footer.
 * Every band goes through printBand(), which runs the band's handlers, breaks the page when the
 * band does not fit, places its controls at m_y and follows its child band. Page header, footer
 * and reprinted groups run with m_pageBands raised so they never break a page. m_fresh lets an
 * oversized band sit on an empty body. Limits and abort() throw Stopped, which run() turns into
 * its returned error.
 */
#include "platform/reporting/reportgenerator.h"
#include "platform/reporting/logging.h"

#include "platform/reporting/band.h"
#include "platform/reporting/printcontext.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"
#include "platform/reporting/reportdataset.h"

#include <QLoggingCategory>

#include <algorithm>

namespace reporting {


/// The record source of a master: its active dataset, else its need-data handler,
/// else exactly one pass.
class ReportGenerator::Records {
public:
    // An inactive dataset is dropped here, so the need-data handler or the single pass takes its
    // place.
    Records(ReportDataSet *dataSet, std::function<void(bool &)> needData)
        : m_dataSet(dataSet && dataSet->isActive() ? dataSet : nullptr), m_needData(std::move(needData))
    {
    }
    bool start()
    {
        if (m_dataSet) {
            m_dataSet->first();
            return !m_dataSet->eof();
        }
        if (m_needData)
            return ask();
        // No source: one pass, which advance() ends by returning false.
        return true;
    }
    bool advance()
    {
        if (m_dataSet) {
            m_dataSet->next();
            return !m_dataSet->eof();
        }
        return m_needData ? ask() : false;
    }

private:
    bool ask()
    {
        // A handler that leaves more untouched ends the records.
        bool more = false;
        m_needData(more);
        return more;
    }
    ReportDataSet *m_dataSet;
    std::function<void(bool &)> m_needData;
};

ReportGenerator::ReportGenerator(Report &report) : m_report(report) {}

sys::Result<void> ReportGenerator::run(PageStore &pages, const PageSink &sink)
{
    m_pages = &pages;
    m_sink = sink;
    try {
        std::function<void(bool &)> needData;
        if (m_report.hasNeedData())
            needData = [this](bool &more) { m_report.runNeedData(more); };
        Records records(m_report.dataSet(), needData);
        bool more = records.start();
        // Empty without printIfEmpty: success with no page at all.
        if (!more && !m_report.printIfEmpty())
            return {};
        startPage();
        std::vector<GroupBand *> groups;
        // Groups of the report open once, before the first record, and stay reprintable until
        // closeGroups().
        printGroups(&m_report, groups);
        while (more) {
            // Counted before the detail prints, so a limit stops the run before the extra record
            // appears.
            countRecord();
            printBand(m_report.band(BandType::Detail));
            runDetails(&m_report);
            more = records.advance();
        }
        // Closing only removes them from the reprint list; nothing is printed for them.
        closeGroups(groups);
        printBand(m_report.band(BandType::Summary));
        finishPage(true);
        // The last page reaches the sink only here, so a stopped run never hands it over.
        if (m_sink)
            passPage();
    } catch (const Stopped &stop) {
        qCWarning(lcReporting) << stop.error.toString();
        return stop.error;
    } catch (const std::exception &error) {
        // Outside the handlers (which end the run themselves): still an error, never a throw.
        const sys::Error failure = sys::makeError(sys::ErrorCode::Internal,
                                                  QStringLiteral("The report run failed: %1").arg(QString::fromLocal8Bit(error.what())),
                                                  m_report.objectName());
        qCWarning(lcReporting) << failure.toString();
        return failure;
    }
    return {};
}

void ReportGenerator::countRecord()
{
    if (m_aborted)
        throw Stopped{sys::makeError(sys::ErrorCode::Cancelled, QStringLiteral("The report run was ended"))};
    // Master and sub-detail records share one count; with maxRecords 100 the 101st record throws.
    if (++m_records > m_report.limits().maxRecords)
        throw Stopped{sys::makeError(sys::ErrorCode::Invalid,
                                     QStringLiteral("The report was stopped after %1 records").arg(m_report.limits().maxRecords),
                                     m_report.objectName())};
}

double ReportGenerator::bodyBottom() const
{
    const PageSetup &setup = m_report.pageSetup();
    // Example: 297 mm paper, a 10 mm bottom margin and an enabled 8 mm footer end the body at 279
    // mm.
    double bottom = (setup.orientedPaper().height() - setup.margins.bottom()) * kUnitsPerMm;
    if (Band *footer = m_report.band(BandType::PageFooter); footer && footer->isEnabled())
        bottom -= footer->height() * kUnitsPerMm;
    return bottom;
}

void ReportGenerator::passPage()
{
    m_sink(*m_pages, m_pages->pageCount() - 1);
    m_pages->dropItems();
}

void ReportGenerator::startPage()
{
    // Checked before adding: maxPages 5 allows five pages and throws on the sixth.
    if (m_pages->pageCount() >= m_report.limits().maxPages)
        throw Stopped{sys::makeError(sys::ErrorCode::Invalid,
                                     QStringLiteral("The report was stopped after %1 pages").arg(m_report.limits().maxPages),
                                     m_report.objectName())};
    // The page before is finished: nothing goes back to it.
    if (m_sink && m_pages->pageCount() > 0)
        passPage();
    const PageSetup &setup = m_report.pageSetup();
    m_pages->addPage(m_pages->pageCount() + 1, setup.orientedPaper() * kUnitsPerMm);
    m_y = setup.margins.top() * kUnitsPerMm;

    // Raised so these bands are placed without a page-break check, which could recurse back here.
    ++m_pageBands;
    if (m_pages->pageCount() > 1 || m_report.firstPageHeader())
        printBand(m_report.band(BandType::PageHeader));
    printBand(m_report.band(BandType::ColumnHeader));
    // Copy: a reprinted group's handler may open or close nothing, but stay safe.
    const std::vector<GroupBand *> active = m_activeGroups;
    for (GroupBand *group : active)
        if (group->reprintOnNewPage())
            printBand(group);
    --m_pageBands;
    // Set after the page bands, so the first body band does not break to yet another page.
    m_fresh = true;
}

void ReportGenerator::finishPage(bool last)
{
    Band *footer = m_report.band(BandType::PageFooter);
    // Without a footer, or on the last page when lastPageFooter is off, the page ends with nothing
    // printed.
    if (!footer || (last && !m_report.lastPageFooter()))
        return;
    const PageSetup &setup = m_report.pageSetup();
    ++m_pageBands;
    // The footer goes at the bottom of the body whatever m_y was; bodyBottom() kept that space
    // free.
    m_y = (setup.orientedPaper().height() - setup.margins.bottom()) * kUnitsPerMm - footer->height() * kUnitsPerMm;
    printBand(footer);
    --m_pageBands;
}

void ReportGenerator::newPage()
{
    // Breaking here would re-enter startPage() or finishPage() while they place page bands.
    if (m_pageBands > 0) {
        qCWarning(lcReporting) << "new page ignored inside a page band of" << m_report.objectName();
        return;
    }
    finishPage(false);
    startPage();
}

bool ReportGenerator::printBand(Band *band)
{
    if (m_aborted)
        throw Stopped{sys::makeError(sys::ErrorCode::Cancelled, QStringLiteral("The report run was ended"))};
    if (!band || !band->isEnabled())
        return false;
    bool print = true;
    band->runBeforePrint(print);
    if (print) {
        if (m_pageBands == 0) {
            // On a fresh page neither check breaks, so a band taller than the body is placed
            // instead of looping over new pages.
            if (band->forceNewPage() && !m_fresh)
                newPage();
            if (m_y + band->height() * kUnitsPerMm > bodyBottom() && !m_fresh)
                newPage();
        }
        place(band);
    }
    // AfterPrint runs even for a vetoed band, told whether it printed.
    band->runAfterPrint(print);
    // A child band prints only after its parent printed, with the same checks, down its chain.
    if (print)
        printBand(band->childBand());
    return print;
}

void ReportGenerator::place(Band *band)
{
    const PageSetup &setup = m_report.pageSetup();
    PrintContext context(m_report, *m_pages, QPointF(setup.margins.left() * kUnitsPerMm, m_y));
    for (ReportControl *control : band->controls())
        if (control->isEnabled())
            control->print(context);
    m_y += band->height() * kUnitsPerMm;
    if (m_pageBands == 0)
        m_fresh = false;
}

void ReportGenerator::printGroups(QObject *master, std::vector<GroupBand *> &opened)
{
    // Groups are found among all the report's children by master, in child order.
    for (QObject *child : m_report.children()) {
        auto *group = qobject_cast<GroupBand *>(child);
        if (!group || group->master() != master)
            continue;
        printBand(group);
        // Made active only after printing, so a break caused by its own print does not reprint it.
        m_activeGroups.push_back(group);
        opened.push_back(group);
    }
}

void ReportGenerator::closeGroups(const std::vector<GroupBand *> &opened)
{
    for (GroupBand *group : opened) {
        auto found = std::find(m_activeGroups.begin(), m_activeGroups.end(), group);
        if (found != m_activeGroups.end())
            m_activeGroups.erase(found);
    }
}

void ReportGenerator::runDetails(QObject *master)
{
    // Take the list first: handlers may not add bands, but keep the walk stable.
    QList<SubDetail *> details;
    // Nested sub-details name a sub-detail as master, so runSubDetail() recursing through
    // runDetails() walks the tree.
    for (QObject *child : m_report.children())
        if (auto *detail = qobject_cast<SubDetail *>(child); detail && detail->master() == master)
            details << detail;
    for (SubDetail *detail : details)
        runSubDetail(detail);
}

void ReportGenerator::runSubDetail(SubDetail *detail)
{
    // A disabled sub-detail prints nothing, not even its header and footer.
    if (!detail->isEnabled())
        return;
    std::function<void(bool &)> needData;
    if (detail->hasNeedData())
        needData = [detail](bool &more) { detail->runNeedData(more); };
    Records records(detail->dataSet(), needData);
    bool more = false;
    // With printIfEmpty the header prints before any record is asked for; otherwise no record
    // means no header, groups or footer.
    if (detail->printIfEmpty()) {
        printBand(detail->headerBand());
    } else {
        more = records.start();
        if (!more)
            return;
        printBand(detail->headerBand());
    }
    std::vector<GroupBand *> groups;
    printGroups(detail, groups);
    // In this case records start only after the header and groups printed.
    if (detail->printIfEmpty())
        more = records.start();
    while (more) {
        countRecord();
        printBand(detail);
        runDetails(detail);
        more = records.advance();
    }
    closeGroups(groups);
    // The footer prints once after the last record, also when printIfEmpty ran none.
    printBand(detail->footerBand());
}

} // namespace reporting
