#pragma once
// A report form: page setup, font, options, bands and the events of a run. A run
// records every page as a display list; printing and preview replay those lists.
#include "platform/reporting/band.h"
#include "platform/reporting/displaylist.h"
#include "platform/reporting/pagestore.h"
#include "platform/system/result.h"

#include <QFont>
#include <QMarginsF>
#include <QObject>
#include <QPageSize>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

namespace reporting {

class ReportDataSet;
class ReportGenerator;

/// Paper and margins in millimetres (A4 portrait, 10 mm margins by default).
struct PageSetup {
    QSizeF paper{210.0, 297.0};
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};
    bool landscape = false;
    /// The paper as laid out (width and height swapped in landscape).
    QSizeF orientedPaper() const { return landscape ? paper.transposed() : paper; }
};

/// Which printer of the catalogue prints the report, and how.
struct PrinterSettings {
    int printerIndex = -1;   ///< index in the printer catalogue; -1 = its current printer
    QPageSize::PageSizeId paperSize = QPageSize::A4;
    QString outputFileName;  ///< file written by the PDF printer; empty = ask for one
    int copies = 1;
};

/// Stops a run that never ends (a need-data handler that always says more).
struct RunLimits {
    int maxPages = 20000;
    qint64 maxRecords = 5000000;
};

/// A report form. It owns its bands (children) and borrows its dataset.
class Report : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(QString ReportTitle READ reportTitle WRITE setReportTitle)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(bool PrintIfEmpty READ printIfEmpty WRITE setPrintIfEmpty)
    Q_PROPERTY(bool FirstPageHeader READ firstPageHeader WRITE setFirstPageHeader)
    Q_PROPERTY(bool LastPageFooter READ lastPageFooter WRITE setLastPageFooter)
    Q_PROPERTY(int Zoom READ zoom WRITE setZoom)
    Q_PROPERTY(components::Event BeforePrint READ beforePrintEvent WRITE setBeforePrintEvent)
    Q_PROPERTY(components::Event AfterPrint READ afterPrintEvent WRITE setAfterPrintEvent)
    Q_PROPERTY(components::Event AfterPreview READ afterPreviewEvent WRITE setAfterPreviewEvent)
    Q_PROPERTY(components::Event OnNeedData READ needDataEvent WRITE setNeedDataEvent)
    Q_CLASSINFO("BeforePrint.parameters", "QObject*,bool&")
    Q_CLASSINFO("AfterPrint.parameters", "QObject*")
    Q_CLASSINFO("AfterPreview.parameters", "QObject*")
    Q_CLASSINFO("OnNeedData.parameters", "QObject*,bool&")

public:
    using BeforePrintHandler = std::function<void(Report &sender, bool &print)>;
    using EventHandler = std::function<void(Report &sender)>;
    using NeedDataHandler = std::function<void(Report &sender, bool &more)>;

    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    QString reportTitle() const { return m_title; }
    void setReportTitle(const QString &title) { m_title = title; }
    /// The font of controls that take their report's font (sizes in points).
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    /// When false, a report without records produces no pages.
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool print) { m_printIfEmpty = print; }
    /// Page header on the first page too.
    bool firstPageHeader() const { return m_firstPageHeader; }
    void setFirstPageHeader(bool on) { m_firstPageHeader = on; }
    /// Page footer on the last page too.
    bool lastPageFooter() const { return m_lastPageFooter; }
    void setLastPageFooter(bool on) { m_lastPageFooter = on; }
    /// Zoom of the preview in percent (it opens fitted to the page).
    int zoom() const { return m_zoom; }
    void setZoom(int percent) { m_zoom = percent; }

    PageSetup &pageSetup() { return m_page; }
    const PageSetup &pageSetup() const { return m_page; }
    PrinterSettings &printerSettings() { return m_printer; }
    const PrinterSettings &printerSettings() const { return m_printer; }
    RunLimits &limits() { return m_limits; }

    /// The report's dataset (borrowed; null = none).
    ReportDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(ReportDataSet *dataSet) { m_dataSet = dataSet; }

    void setBeforePrint(BeforePrintHandler handler) { m_beforePrint = std::move(handler); }
    void setAfterPrint(EventHandler handler) { m_afterPrint = std::move(handler); }
    void setAfterPreview(EventHandler handler) { m_afterPreview = std::move(handler); }
    /// Consulted for each record when the report has no active dataset.
    void setNeedData(NeedDataHandler handler) { m_needData = std::move(handler); }
    bool hasNeedData() const { return bool(m_needData); }
    /// The handlers a form text names: methods (sender, print flag in/out), (sender) and
    /// (sender, more-data flag in/out).
    components::Event beforePrintEvent() const { return m_events.beforePrint; }
    void setBeforePrintEvent(const components::Event &event);
    components::Event afterPrintEvent() const { return m_events.afterPrint; }
    void setAfterPrintEvent(const components::Event &event);
    components::Event afterPreviewEvent() const { return m_events.afterPreview; }
    void setAfterPreviewEvent(const components::Event &event);
    components::Event needDataEvent() const { return m_events.needData; }
    void setNeedDataEvent(const components::Event &event);

    /// The bands in creation order.
    QList<Band *> bands() const;
    /// The first band of a type that is no child or sub-detail band, or null.
    Band *band(BandType type) const;

    /// Whether a run is in progress.
    bool isGenerating() const { return m_generator != nullptr; }
    /// Whether the run in progress is for the standard preview.
    bool isPreviewing() const { return m_previewing; }
    /// Number of the page being filled during a run, else the number of pages.
    int pageNumber() const;
    /// Ends the current page and starts the next one; only during a run.
    void newPage();

    /// Ends the run from inside a handler: nothing more prints and the run answers error.
    void abortRun(const sys::Error &error);
    /// Whether the run in progress was ended by abortRun.
    bool runFailed() const { return m_abort.has_value(); }

    /// Runs the report into pages(): before print, the bands, after print.
    sys::Result<void> prepare();
    /// The pages of the last run as values, made from pageStore() when first asked
    /// for (for tests and inspection). After print(), only their numbers and sizes:
    /// each page went to the printer as soon as it was finished.
    const std::vector<Page> &pages() const;
    /// The pages of the last run as the engine keeps them: what preview replays.
    const PageStore &pageStore() const { return m_store; }
    /// Runs the report and prints it on the printer of printerSettings(), page by page
    /// while the run goes on; a failed run prints nothing.
    sys::Result<void> print();
    /// Runs the report and shows it in a modal preview; after preview runs when it closes.
    sys::Result<void> preview();
    /// Whether the preview offers its Print button (reset to true by each preview).
    bool previewPrintEnabled() const { return m_previewPrint; }
    void setPreviewPrintEnabled(bool enabled) { m_previewPrint = enabled; }

    /// Runs one report event (for the engine).
    void runNeedData(bool &more);

private:
    struct RunGuard;
    sys::Result<void> generate(bool forPreview, const std::function<void(const PageStore &, int)> &sink = {});

    QString m_title;
    QFont m_font;
    bool m_printIfEmpty = true;
    bool m_firstPageHeader = true;
    bool m_lastPageFooter = true;
    int m_zoom = 100;
    PageSetup m_page;
    PrinterSettings m_printer;
    RunLimits m_limits;
    ReportDataSet *m_dataSet = nullptr;
    BeforePrintHandler m_beforePrint;
    EventHandler m_afterPrint;
    EventHandler m_afterPreview;
    NeedDataHandler m_needData;
    struct {
        components::Event beforePrint, afterPrint, afterPreview, needData;
    } m_events;
    PageStore m_store;
    mutable std::optional<std::vector<Page>> m_pageValues; ///< pages() once asked for
    ReportGenerator *m_generator = nullptr;
    bool m_previewing = false;
    bool m_previewPrint = true;
    std::optional<sys::Error> m_abort;
};

} // namespace reporting
