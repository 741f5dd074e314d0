#pragma once
// The pages of a report run as compact display lists: each item refers by index to
// the run's fonts, pens and brushes and to its pooled texts, so that a kept page
// costs a small part of its items as DisplayItems, and a replay sets a font, pen or
// brush only when the index changes. Kept pages also hold one copy of equal pictures,
// and their drawings as calls with pooled points and states.
#include "platform/reporting/blockpool.h"
#include "platform/reporting/displaylist.h"
#include "platform/reporting/stringpool.h"
#include "platform/reporting/styletable.h"

#include <QHash>
#include <QImage>
#include <QSizeF>

#include <deque>
#include <memory>
#include <vector>

class QPainter;

namespace reporting {

/// Pages made by a run or given as Page values, read back as Page values or replayed.
class PageStore {
public:
    /// How the pages are used.
    enum class Use {
        /// Every page stays until the next run (preview, runs read afterwards):
        /// auto-sized texts are measured and equal texts are held once.
        Keep,
        /// Each page is printed and dropped once finished (dropItems()), or the pages
        /// are given ready: items are taken as they come.
        Pass,
    };

    explicit PageStore(Use use = Use::Keep);

    Use use() const { return m_use; }
    /// Starts a page of the given size (tenths of a millimetre); items go to it.
    void addPage(int number, const QSizeF &size);
    /// Appends an item to the last page (a page must exist).
    void add(const DisplayItem &item);
    /// Appends a whole page given as a value.
    void addPage(const Page &page);
    /// Drops the items of every page, keeping their numbers and sizes (and the fonts,
    /// pens and brushes, unless there are thousands): what a run that prints page by
    /// page does after each page.
    void dropItems();

    int pageCount() const { return int(m_pages.size()); }
    int pageNumber(int page) const { return m_pages[std::size_t(page)].number; }
    QSizeF pageSize(int page) const { return m_pages[std::size_t(page)].size; }
    int itemCount(int page) const { return int(m_pages[std::size_t(page)].count); }
    /// An item as a value.
    DisplayItem item(int page, int index) const;
    /// A page as a value.
    Page page(int page) const;
    /// The fonts, pens and brushes of the items.
    const StyleTable &styles() const { return m_styles; }

    /// Replays a page on a painter whose transform maps display-list units to the device
    /// through `scale` device pixels per unit; the painter's state is restored.
    void render(int page, QPainter &painter, double scale) const;

private:
    enum Flag : quint8 { WordWrap = 1, AutoWidth = 2 };
    struct Item {
        QRectF rect;
        quint32 component;  ///< in m_texts
        quint32 data;       ///< Text: in m_texts; Image: in m_images; Drawing: in m_drawings, kept: m_storedDrawings
        quint32 font;
        quint32 pen;
        quint32 brush;
        quint16 alignment;
        quint8 kind; ///< ItemKind
        quint8 flags;
    };
    struct StoredPage {
        int number;
        QSizeF size;
        std::size_t first; ///< in m_items
        std::size_t count;
    };
    // A recorded drawing of a kept page: its calls, their points in m_points, their
    // states in m_styles, texts in m_texts, paths in m_paths and images in m_images.
    struct StoredOp {
        const QPointF *points;
        quint32 count;
        quint32 state;
        quint32 data; ///< Text: in m_texts; Path: in m_paths; Image: in m_images
        DrawOp::Kind kind;
    };
    struct StoredDrawing {
        std::size_t first; ///< in m_ops
        std::size_t count;
    };
    const QFont &deviceFont(quint32 font, const QPaintDevice *device) const;
    quint32 addImage(const QImage &image);
    quint32 addDrawing(const Drawing &drawing);
    std::shared_ptr<const Drawing> drawing(quint32 index) const;
    void renderDrawing(quint32 index, QPainter &painter) const;

    Use m_use;
    std::vector<StoredPage> m_pages;
    std::deque<Item> m_items; ///< in blocks: a long run never copies or doubles them
    StringPool m_texts;
    StyleTable m_styles;
    std::vector<QImage> m_images;
    QHash<std::size_t, std::vector<quint32>> m_imagesByContent; ///< kept pages only
    std::vector<std::shared_ptr<const Drawing>> m_drawings; ///< passed pages only
    std::vector<StoredDrawing> m_storedDrawings;
    std::deque<StoredOp> m_ops;
    BlockPool<QPointF, 4096> m_points;
    std::vector<QPainterPath> m_paths;
    // Fonts made for the device of the last replay: they depend on its resolution only.
    mutable std::vector<std::unique_ptr<QFont>> m_deviceFonts;
    mutable int m_deviceDpi = 0;
};

} // namespace reporting
