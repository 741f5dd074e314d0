#pragma once
// Where a band's controls put their display items while the band is placed.
#include "platform/reporting/displaylist.h"

#include <functional>

namespace reporting {

class Report;

/// The page and position of the band being placed; controls add their items here.
class PrintContext {
public:
    /// origin: the band's top left on the page, in tenths of a millimetre; pageKept:
    /// whether the page is kept after the run, rather than printed and dropped.
    PrintContext(Report &report, Page &page, const QPointF &origin, bool pageKept = true)
        : m_report(report), m_page(page), m_origin(origin), m_pageKept(pageKept)
    {
    }

    Report &report() const { return m_report; }
    /// Number of the page being filled, from 1.
    int pageNumber() const { return m_page.number; }
    /// The band's top left on the page, in tenths of a millimetre.
    QPointF origin() const { return m_origin; }
    /// A rectangle in millimetres inside the band as a page rectangle in tenths of a millimetre.
    QRectF toPage(const QRectF &bandMm) const
    {
        return QRectF(m_origin.x() + bandMm.x() * kUnitsPerMm, m_origin.y() + bandMm.y() * kUnitsPerMm,
                      bandMm.width() * kUnitsPerMm, bandMm.height() * kUnitsPerMm);
    }
    /// Appends an item to the page; auto-sized texts of a kept page get their width.
    void add(DisplayItem item);
    /// Records what `paint` draws on a painter in page units (tenths of a millimetre)
    /// and appends it as one Drawing item with the given bounds.
    void addDrawing(const QString &component, const QRectF &pageRect, const std::function<void(QPainter &)> &paint);

private:
    Report &m_report;
    Page &m_page;
    QPointF m_origin;
    bool m_pageKept;
};

} // namespace reporting
