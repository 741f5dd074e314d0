#include "platform/reporting/report.h"

#include "platform/reporting/previewdialog.h"
#include "platform/reporting/reportgenerator.h"
#include "platform/reporting/reportoutput.h"

namespace reporting {

/// Clears the state of a run on every path out of it.
struct Report::RunGuard {
    Report &report;
    ~RunGuard()
    {
        report.m_generator = nullptr;
        report.m_previewing = false;
    }
};

Report::Report(QObject *parent) : QObject(parent)
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(9.0);
}

Report::~Report() = default;

void Report::setBeforePrintEvent(const components::Event &event)
{
    m_events.beforePrint = event;
    m_beforePrint = {};
    if (event.isAssigned())
        m_beforePrint = [event](Report &sender, bool &print) { event.call(&sender, print); };
}

void Report::setAfterPrintEvent(const components::Event &event)
{
    m_events.afterPrint = event;
    m_afterPrint = {};
    if (event.isAssigned())
        m_afterPrint = [event](Report &sender) { event.call(&sender); };
}

void Report::setAfterPreviewEvent(const components::Event &event)
{
    m_events.afterPreview = event;
    m_afterPreview = {};
    if (event.isAssigned())
        m_afterPreview = [event](Report &sender) { event.call(&sender); };
}

void Report::setNeedDataEvent(const components::Event &event)
{
    m_events.needData = event;
    m_needData = {};
    if (event.isAssigned())
        m_needData = [event](Report &sender, bool &more) { event.call(&sender, more); };
}

QList<Band *> Report::bands() const
{
    QList<Band *> out;
    for (QObject *child : children())
        if (auto *band = qobject_cast<Band *>(child))
            out << band;
    return out;
}

Band *Report::band(BandType type) const
{
    for (QObject *child : children()) {
        auto *band = qobject_cast<Band *>(child);
        if (band && band->bandType() == type && !qobject_cast<ChildBand *>(band) && !qobject_cast<SubDetail *>(band))
            return band;
    }
    return nullptr;
}

int Report::pageNumber() const
{
    return m_generator ? m_generator->pageNumber() : m_store.pageCount();
}

const std::vector<Page> &Report::pages() const
{
    // During a run the pages still grow: make them again each time.
    if (!m_pageValues || m_generator) {
        m_pageValues.emplace();
        m_pageValues->reserve(std::size_t(m_store.pageCount()));
        for (int i = 0; i < m_store.pageCount(); ++i)
            m_pageValues->push_back(m_store.page(i));
    }
    return *m_pageValues;
}

void Report::newPage()
{
    if (m_generator)
        m_generator->newPage();
}

void Report::abortRun(const sys::Error &error)
{
    if (!m_abort)
        m_abort = error;
    if (m_generator)
        m_generator->abort();
}

void Report::runNeedData(bool &more)
{
    if (m_needData)
        m_needData(*this, more);
}

sys::Result<void> Report::generate(bool forPreview, const std::function<void(const PageStore &, int)> &sink)
{
    if (m_generator)
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("The report is already running"), objectName());
    // A run that prints page by page keeps nothing; the others keep every page.
    m_store = PageStore(sink ? PageStore::Use::Pass : PageStore::Use::Keep);
    m_pageValues.reset();
    m_previewing = forPreview;
    m_previewPrint = true;
    m_abort.reset();
    sys::Result<void> result;
    {
        ReportGenerator generator(*this);
        m_generator = &generator;
        // Whatever a handler throws, the run ends with no generator and no preview flag.
        const RunGuard guard{*this};
        bool print = true;
        // The before-print handler runs as part of the run, so pageNumber() and newPage() see it.
        if (m_beforePrint)
            runReportHandler(this, this, QLatin1StringView("BeforePrint"), [&] { m_beforePrint(*this, print); });
        if (print && !m_abort)
            result = generator.run(m_store, sink);
    }
    if (m_abort)
        result = *m_abort;
    if (m_afterPrint)
        runReportHandler(this, this, QLatin1StringView("AfterPrint"), [&] { m_afterPrint(*this); });
    // An after-print failure is the run's error unless an earlier one came first.
    if (m_abort && result)
        result = *m_abort;
    return result;
}

sys::Result<void> Report::prepare()
{
    return generate(false);
}

sys::Result<void> Report::print()
{
    auto job = PrintJob::open(m_printer, m_title.isEmpty() ? objectName() : m_title);
    if (!job) {
        // The run's own failure comes first, as when the printer is asked for after it.
        if (auto result = generate(false); !result)
            return result;
        return job.error();
    }
    // Nothing here needs the number of pages before the end, so each finished page is
    // drawn and dropped at once: memory stays flat however long the report.
    PrintJob &out = **job;
    auto result = generate(false, [&](const PageStore &pages, int page) {
        if (auto added = out.addPage(pages, page); !added)
            abortRun(added.error());
    });
    if (!result) {
        out.abort();
        return result;
    }
    return out.finish();
}

sys::Result<void> Report::preview()
{
    auto result = generate(true);
    if (result) {
        PreviewDialog dialog(m_store, m_printer, m_title.isEmpty() ? objectName() : m_title);
        dialog.setPrintEnabled(m_previewPrint);
        dialog.setInitialZoom(m_zoom);
        dialog.exec();
    }
    if (m_afterPreview)
        m_afterPreview(*this);
    return result;
}

} // namespace reporting
