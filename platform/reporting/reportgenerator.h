#pragma once
// One run of a report: walks its bands and records, places the bands down the pages
// and records each page as a display list.
#include "platform/reporting/pagestore.h"
#include "platform/system/result.h"

#include <QObject>

#include <functional>

#include <vector>

namespace reporting {

class Band;
class GroupBand;
class Report;
class SubDetail;

/// Runs a report once; used by Report::prepare().
class ReportGenerator {
public:
    explicit ReportGenerator(Report &report);

    /// Given each page once it is finished (by its index in the store); the page's
    /// items are dropped when the sink returns.
    using PageSink = std::function<void(const PageStore &pages, int page)>;

    /// Fills `pages`, which starts empty; fails when a page or record limit is passed.
    /// With a sink, each finished page goes to it (the last one only when the run succeeds).
    sys::Result<void> run(PageStore &pages, const PageSink &sink = {});
    /// Ends the current page and starts the next (ignored inside page bands).
    void newPage();
    /// Stops the run at the next band (the report keeps the error).
    void abort() { m_aborted = true; }
    /// Number of the page being filled.
    int pageNumber() const { return m_pages ? m_pages->pageCount() : 0; }

private:
    struct Stopped {
        sys::Error error;
    };
    /// Walks the records of the report or of a sub-detail.
    class Records;

    double bodyBottom() const;
    void passPage();
    void startPage();
    void finishPage(bool last);
    bool printBand(Band *band);
    void place(Band *band);
    void runDetails(QObject *master);
    void runSubDetail(SubDetail *detail);
    void printGroups(QObject *master, std::vector<GroupBand *> &opened);
    void closeGroups(const std::vector<GroupBand *> &opened);
    void countRecord();

    Report &m_report;
    PageStore *m_pages = nullptr;
    PageSink m_sink;
    double m_y = 0;           ///< next free position, tenths of a millimetre
    bool m_fresh = true;      ///< nothing but page bands on the current page yet
    int m_pageBands = 0;      ///< depth inside page header, footer and reprints
    std::vector<GroupBand *> m_activeGroups;
    qint64 m_records = 0;
    bool m_aborted = false;
};

} // namespace reporting
