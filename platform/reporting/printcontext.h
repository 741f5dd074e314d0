#pragma once
// Where a band's controls put their display items while the band is placed.
#include "platform/reporting/pagestore.h"

#include <functional>

namespace reporting {

class Report;

/// The page and position of the band being placed; controls add their items here.
class PrintContext {
public:
    /// pages: the run's pages, the last one being filled; origin: the band's top left
    /// on that page, in tenths of a millimetre.
    PrintContext(Report &report, PageStore &pages, const QPointF &origin)
        : m_report(report), m_pages(pages), m_origin(origin)
    {
    }

    Report &report() const { return m_report; }
    /// Number of the page being filled, from 1.
    int pageNumber() const { return m_pages.pageNumber(m_pages.pageCount() - 1); }
    /// The band's top left on the page, in tenths of a millimetre.
    QPointF origin() const { return m_origin; }
    /// A rectangle in millimetres inside the band as a page rectangle in tenths of a millimetre.
    QRectF toPage(const QRectF &bandMm) const
    {
        return QRectF(m_origin.x() + bandMm.x() * kUnitsPerMm, m_origin.y() + bandMm.y() * kUnitsPerMm,
                      bandMm.width() * kUnitsPerMm, bandMm.height() * kUnitsPerMm);
    }
    /// Appends an item to the page.
    void add(const DisplayItem &item) { m_pages.add(item); }
    /// Records what `paint` draws on a painter in page units (tenths of a millimetre)
    /// and appends it as one Drawing item with the given bounds.
    void addDrawing(const QString &component, const QRectF &pageRect, const std::function<void(QPainter &)> &paint);

private:
    Report &m_report;
    PageStore &m_pages;
    QPointF m_origin;
};

} // namespace reporting
