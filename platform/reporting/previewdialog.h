#pragma once
// The modal, maximised preview of recorded pages: page navigation, zoom, fit to page
// and a Print button that a report may switch off.
#include "platform/reporting/pagestore.h"
#include "platform/reporting/report.h"

#include <QDialog>

class QAction;
class QLabel;
class QScrollArea;

namespace reporting {

class PageView;

/// Shows pages borrowed from a report for the dialog's lifetime.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(const PageStore &pages, const PrinterSettings &printer, const QString &title,
                  QWidget *parent = nullptr);
    ~PreviewDialog() override;

    void setPrintEnabled(bool enabled);
    bool printEnabled() const;
    /// Zoom in percent; the dialog still opens with the page fitted to the window.
    void setInitialZoom(int percent);

    int currentPage() const { return m_page; }
    int pageCount() const { return m_pages.pageCount(); }
    /// Zoom in percent (100 = paper size at 96 pixels per inch).
    double zoom() const { return m_zoom; }

public slots:
    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void zoomIn() { zoomBy(1.25); }
    void zoomOut() { zoomBy(1 / 1.25); }
    /// Fits the page to the window, and keeps it fitted as the window changes size until
    /// the user zooms.
    void fitToPage();
    void printPages();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setZoom(double percent);
    void zoomBy(double factor);
    void fitNow();
    void updateState();

    const PageStore &m_pages;
    PrinterSettings m_printer;
    QString m_title;
    int m_page = 0;
    double m_zoom = 100;
    bool m_fitting = true; // the page follows the window's size
    QAction *m_print = nullptr;
    QLabel *m_pageLabel = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
};

} // namespace reporting
