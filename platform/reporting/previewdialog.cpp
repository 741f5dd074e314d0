/*
 * Builds the preview dialog: a toolbar of navigation, zoom, print and close actions above a scroll
 * area that holds a PageView, which replays one borrowed page at the dialog's zoom. Every change
 * of page or zoom goes through showPage or setZoom to updateState, which relabels the toolbar and
 * hands the page and zoom to the view. Fitting is a mode rather than a single action: while
 * m_fitting holds, show and resize events recompute the zoom from the viewport, and zoomBy clears
 * it. The dialog keeps the PageStore by reference, so the store must outlive it.
 */
#include "platform/reporting/previewdialog.h"

#include "platform/reporting/reportoutput.h"
#include "platform/system/prompt.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace reporting {

namespace {
constexpr double kScreenDpi = 96.0;
}

/// Paints one page at the dialog's zoom.
class PageView : public QWidget {
public:
    explicit PageView(QWidget *parent) : QWidget(parent) {}
    /// Shows page of pages (none when page is negative).
    void setPage(const PageStore &pages, int page, double zoom)
    {
        m_pages = &pages;
        m_page = page;
        // Device pixels per page unit: 96 screen pixels per inch over the page units per inch,
        // times the zoom fraction. For example, at 100 % with tenths of a millimetre (254 per
        // inch), a 2100-unit-wide page is about 794 pixels.
        m_scale = kScreenDpi / kUnitsPerInch * zoom / 100.0;
        // The widget takes the scaled page's size so the scroll area can scroll it. With no page
        // it shrinks to one pixel.
        const QSizeF size = page >= 0 ? pages.pageSize(page) * m_scale : QSizeF(1, 1);
        setFixedSize(size.toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Only the white background is painted when no store is set or the dialog has no pages.
        if (!m_pages || m_page < 0)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_pages->render(m_page, painter, m_scale);
    }

private:
    const PageStore *m_pages = nullptr;
    int m_page = -1;
    double m_scale = 1;
};

PreviewDialog::PreviewDialog(const PageStore &pages, const PrinterSettings &printer, const QString &title,
                             QWidget *parent)
    : QDialog(parent ? parent : sys::ownerWindow()), m_pages(pages), m_printer(printer), m_title(title)
{
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QToolBar(this);
    layout->addWidget(tools);
    // Each action gets an object name as well as its translated text, so it can be found by name.
    auto addTool = [&](const QString &name, const QString &text, auto slot) {
        QAction *action = tools->addAction(text, this, slot);
        action->setObjectName(name);
        return action;
    };
    addTool(QStringLiteral("firstPage"), tr("First"), &PreviewDialog::firstPage);
    addTool(QStringLiteral("previousPage"), tr("Previous"), &PreviewDialog::previousPage);
    m_pageLabel = new QLabel(this);
    tools->addWidget(m_pageLabel);
    addTool(QStringLiteral("nextPage"), tr("Next"), &PreviewDialog::nextPage);
    addTool(QStringLiteral("lastPage"), tr("Last"), &PreviewDialog::lastPage);
    tools->addSeparator();
    addTool(QStringLiteral("zoomIn"), tr("Zoom in"), &PreviewDialog::zoomIn);
    addTool(QStringLiteral("zoomOut"), tr("Zoom out"), &PreviewDialog::zoomOut);
    addTool(QStringLiteral("fitToPage"), tr("Fit page"), &PreviewDialog::fitToPage);
    tools->addSeparator();
    m_print = addTool(QStringLiteral("print"), tr("Print"), &PreviewDialog::printPages);
    addTool(QStringLiteral("close"), tr("Close"), &QDialog::accept);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    // The dialog opens maximised with m_fitting still true, so the page is fitted once the window
    // has its real size. showPage(0) sets the label and the view before that happens.
    setWindowState(windowState() | Qt::WindowMaximized);
    showPage(0);
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::setPrintEnabled(bool enabled)
{
    m_print->setEnabled(enabled);
}

bool PreviewDialog::printEnabled() const
{
    return m_print->isEnabled();
}

void PreviewDialog::setInitialZoom(int percent)
{
    // Zero or negative values are ignored. A valid value does not clear m_fitting, so the first
    // show or resize event refits the page and replaces this zoom.
    if (percent > 0)
        setZoom(percent);
}

void PreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_fitting)
        fitNow();
}

void PreviewDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A maximised window gets its size after it is shown.
    if (m_fitting)
        fitNow();
}

void PreviewDialog::showPage(int index)
{
    // With no pages the index stays 0 and the clamp is skipped, because std::clamp with a high
    // bound below the low bound (0, -1) is undefined.
    if (m_pages.pageCount() == 0)
        index = 0;
    else
        index = std::clamp(index, 0, pageCount() - 1);
    m_page = index;
    updateState();
}

void PreviewDialog::setZoom(double percent)
{
    // The zoom is held between 10 and 800 %. For example, zooming in from 700 gives 875, which is
    // held at 800.
    m_zoom = std::clamp(percent, 10.0, 800.0);
    updateState();
}

void PreviewDialog::zoomBy(double factor)
{
    m_fitting = false;
    setZoom(m_zoom * factor);
}

void PreviewDialog::fitToPage()
{
    m_fitting = true;
    fitNow();
}

void PreviewDialog::fitNow()
{
    if (m_pages.pageCount() == 0)
        return;
    // This is the paper size in screen pixels at 100 %. The zoom is the smaller of the two
    // room-to-paper ratios, so the whole page fits.
    const QSizeF paper = m_pages.pageSize(m_page) * (kScreenDpi / kUnitsPerInch);
    // Eight pixels are kept back from the viewport. For example, a 1000×708 viewport and a
    // 794×1123 page give min(992/794, 700/1123) ≈ 0.62, so the zoom is about 62 %.
    const QSize room = m_scroll->viewport()->size() - QSize(8, 8);
    // An empty page or a viewport with no room left would give a zero or infinite ratio.
    if (paper.isEmpty() || room.isEmpty())
        return;
    setZoom(100.0 * std::min(room.width() / paper.width(), room.height() / paper.height()));
}

void PreviewDialog::printPages()
{
    auto result = reporting::printPages(m_pages, m_printer, m_title);
    // A cancelled print stays silent; any other failure is shown as an error prompt.
    if (!result && result.error().code != sys::ErrorCode::Cancelled)
        sys::showMessage(sys::PromptKind::Error, m_title, result.error().toString());
}

void PreviewDialog::updateState()
{
    m_pageLabel->setText(pageCount() == 0 ? tr("No pages") : tr("Page %1 of %2").arg(m_page + 1).arg(pageCount()));
    // The view gets -1 when there are no pages, so it paints only white.
    m_view->setPage(m_pages, pageCount() == 0 ? -1 : m_page, m_zoom);
}

} // namespace reporting
