// Compact pages: items with pooled texts and interned fonts, pens and brushes, read
// back and replayed as the values they were given.
#include "platform/reporting/pagestore.h"
#include "platform/reporting/recordingpainter.h"
#include "platform/reporting/stringpool.h"
#include "platform/reporting/textmetrics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace reporting;

namespace {

// Builds a text item for component "T" with the given rectangle, size, weight and colour, leaving
// every other field at its default.
DisplayItem textItem(const QString &text, const QRectF &rect, double points, bool bold, QColor color)
{
    DisplayItem item;
    item.kind = ItemKind::Text;
    item.component = QStringLiteral("T");
    item.text = text;
    item.rect = rect;
    item.font.points = points;
    item.font.bold = bold;
    item.color = color;
    return item;
}

// A drawing with a call of every kind, under several pens, brushes, fonts and clips.
std::shared_ptr<const Drawing> recordedDrawing()
{
    // Covers each recorded call kind under changing pens, brushes and fonts. save/restore confine
    // the clip, font and black pen to the one text, and the translate after it shifts every later
    // call by 300,160.
    RecordingPainter recorder(QSizeF(600, 300));
    QPainter &painter = recorder.painter();
    painter.setPen(QPen(Qt::red, 3));
    painter.setBrush(QColor(0xdd, 0xee, 0xf6));
    painter.drawRect(QRectF(10, 10, 200, 100));
    painter.drawLine(QPointF(0, 150), QPointF(600, 150));
    painter.save();
    painter.setClipRect(QRectF(220, 10, 100, 40));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(220, 10, 200, 40), Qt::AlignLeft, QStringLiteral("Clipped 1200 x 800"));
    painter.restore();
    painter.translate(300, 160);
    painter.setBrush(QBrush(Qt::gray, Qt::FDiagPattern));
    painter.drawEllipse(QRectF(0, 0, 100, 60));
    QPainterPath path;
    path.moveTo(120, 0);
    path.cubicTo(200, 0, 150, 100, 250, 100);
    painter.drawPath(path);
    const QPointF triangle[] = {{10, 100}, {60, 10}, {110, 100}};
    painter.drawPolygon(triangle, 3);
    painter.drawPolyline(triangle, 3);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    painter.drawImage(QRectF(0, 110, 40, 20), picture);
    painter.drawPoint(QPointF(5, 5));
    return recorder.finish();
}

// Every field of each kind set apart from its default.
std::vector<DisplayItem> itemsOfEveryKind()
{
    // One item of each kind with its fields set away from their defaults, plus a drawing item
    // whose drawing is null, so the store must bring back a missing drawing as missing. The line,
    // rectangle and ellipse share component "QRShape1".
    std::vector<DisplayItem> items;
    DisplayItem text = textItem("Totale: 12", QRectF(10.25, 20.5, 300.125, 40), 11.5, true, Qt::darkGreen);
    text.font.family = QStringLiteral("Liberation Serif");
    text.font.italic = text.font.underline = true;
    text.alignment = Qt::AlignRight | Qt::AlignVCenter;
    text.wordWrap = true;
    items.push_back(text);
    DisplayItem line;
    line.kind = ItemKind::Line;
    line.component = QStringLiteral("QRShape1");
    line.rect = QRectF(QPointF(0, 5), QPointF(1900, 5));
    line.color = Qt::blue;
    line.penWidth = 3.5;
    line.penStyle = Qt::DashLine;
    items.push_back(line);
    DisplayItem box = line;
    box.kind = ItemKind::Rectangle;
    box.rect = QRectF(1, 2, 3, 4);
    box.penWidth = 0;
    box.penStyle = Qt::NoPen;
    box.fill = QColor(192, 192, 192, 128);
    items.push_back(box);
    DisplayItem ellipse = box;
    ellipse.kind = ItemKind::Ellipse;
    ellipse.fill = QColor();
    items.push_back(ellipse);
    DisplayItem image;
    image.kind = ItemKind::Image;
    image.component = QStringLiteral("Logo");
    image.rect = QRectF(0, 0, 50, 20);
    image.image = QImage(5, 2, QImage::Format_RGB32);
    image.image.fill(Qt::red);
    items.push_back(image);
    DisplayItem drawing;
    drawing.kind = ItemKind::Drawing;
    drawing.component = QStringLiteral("QRXOptimization2");
    drawing.rect = QRectF(0, 0, 600, 300);
    drawing.drawing = recordedDrawing();
    items.push_back(drawing);
    DisplayItem none = drawing;
    none.drawing = nullptr;
    items.push_back(none);
    return items;
}

// Compares field by field. Drawings are compared call by call, and each call's state is looked up
// through its own index in each drawing, so the stored indices may differ as long as the states
// they name are equal.
void expectSame(const DisplayItem &got, const DisplayItem &given, const std::string &where)
{
    EXPECT_EQ(got.kind, given.kind) << where;
    EXPECT_EQ(got.component, given.component) << where;
    EXPECT_EQ(got.text, given.text) << where;
    EXPECT_EQ(got.rect, given.rect) << where;
    EXPECT_EQ(got.font, given.font) << where;
    EXPECT_EQ(got.alignment, given.alignment) << where;
    EXPECT_EQ(got.wordWrap, given.wordWrap) << where;
    EXPECT_EQ(got.autoWidth, given.autoWidth) << where;
    EXPECT_EQ(got.color, given.color) << where;
    EXPECT_EQ(got.penWidth, given.penWidth) << where;
    EXPECT_EQ(got.penStyle, given.penStyle) << where;
    EXPECT_EQ(got.fill, given.fill) << where;
    EXPECT_TRUE(got.image == given.image) << where;
    ASSERT_EQ(bool(got.drawing), bool(given.drawing)) << where;
    if (!given.drawing)
        return;
    // The same calls, each under a state equal to the one it was recorded with.
    const Drawing &a = *got.drawing, &b = *given.drawing;
    ASSERT_EQ(a.ops.size(), b.ops.size()) << where;
    for (std::size_t i = 0; i < a.ops.size(); ++i) {
        const DrawOp &x = a.ops[i], &y = b.ops[i];
        EXPECT_EQ(x.kind, y.kind) << where << " call " << i;
        EXPECT_EQ(x.points, y.points) << where << " call " << i;
        EXPECT_EQ(x.text, y.text) << where << " call " << i;
        EXPECT_TRUE(x.path == y.path) << where << " call " << i;
        EXPECT_TRUE(x.image == y.image) << where << " call " << i;
        EXPECT_TRUE(a.states[std::size_t(x.state)] == b.states[std::size_t(y.state)]) << where << " call " << i;
    }
}

// A white image at kUnitsPerInch dots per inch, so one page unit is one pixel when rendered at
// scale 1.0.
QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(kUnitsPerInch / 0.0254));
    image.setDotsPerMeterY(int(kUnitsPerInch / 0.0254));
    image.fill(Qt::white);
    return image;
}

} // namespace

// Runs the same checks for both store uses. Page 7 gets every item twice, and page 8 is added
// empty to check that a new page closes the previous one without moving items.
TEST(PageStore, ItemsComeBackAsTheyWereGiven)
{
    for (const auto use : {PageStore::Use::Keep, PageStore::Use::Pass}) {
        PageStore store(use);
        store.addPage(7, QSizeF(2100, 2970));
        const std::vector<DisplayItem> given = itemsOfEveryKind();
        // Twice over: the second round reads the texts, fonts and pens the first one pooled.
        for (int round = 0; round < 2; ++round)
            for (const DisplayItem &item : given)
                store.add(item);
        store.addPage(8, QSizeF(2970, 2100));
        ASSERT_EQ(store.pageCount(), 2);
        EXPECT_EQ(store.pageNumber(1), 8);
        EXPECT_EQ(store.pageSize(1), QSizeF(2970, 2100));
        ASSERT_EQ(store.itemCount(0), int(given.size() * 2));
        EXPECT_EQ(store.itemCount(1), 0);
        // i % given.size() maps the second round's items back onto the same given items.
        for (int i = 0; i < store.itemCount(0); ++i)
            expectSame(store.item(0, i), given[std::size_t(i) % given.size()],
                       "item " + std::to_string(i) + (use == PageStore::Use::Keep ? " kept" : " passed"));
        const Page page = store.page(0);
        EXPECT_EQ(page.number, 7);
        EXPECT_EQ(page.texts(), (QStringList{"Totale: 12", "Totale: 12"}));
        // Three shape items per round under "QRShape1", twice over, give six.
        EXPECT_EQ(page.itemsOf("QRShape1").size(), 6u);
    }
}

// A kept auto-width text takes the measured text width, placed by its alignment within the
// 400-wide label at x 100. Left keeps 100, centred gives 300 − width / 2, and right gives 500 −
// width. A passed text keeps the label's rectangle unchanged.
TEST(PageStore, KeptAutoSizedTextsTakeTheirWidthPassedOnesKeepTheLabel)
{
    struct Case {
        int alignment;
        double left; ///< of the measured rectangle, from the label's edges and the text width
    };
    DisplayItem item = textItem("Auto-sized 4711", QRectF(100, 50, 400, 40), 9, false, Qt::black);
    item.autoWidth = true;
    const double width = fontMeasure(item.font).width(item.text);
    const Case cases[] = {{Qt::AlignLeft, 100}, {Qt::AlignHCenter, 300 - width / 2}, {Qt::AlignRight, 500 - width}};
    for (const Case &c : cases) {
        item.alignment = c.alignment;
        PageStore kept(PageStore::Use::Keep);
        kept.addPage(1, QSizeF(2100, 2970));
        kept.add(item);
        const QRectF rect = kept.item(0, 0).rect;
        EXPECT_DOUBLE_EQ(rect.left(), c.left) << c.alignment;
        EXPECT_DOUBLE_EQ(rect.width(), width) << c.alignment;
        EXPECT_EQ(rect.top(), 50);
        PageStore passed(PageStore::Use::Pass);
        passed.addPage(1, QSizeF(2100, 2970));
        passed.add(item);
        EXPECT_EQ(passed.item(0, 0).rect, item.rect) << c.alignment;
    }
}

// In Pass use, dropItems removes the items of the pages so far but keeps their numbers and sizes,
// and items added afterwards still read back with the right text and colour. Both texts share one
// font, hence one font entry.
TEST(PageStore, DroppedItemsLeaveNumbersSizesAndStyles)
{
    PageStore store(PageStore::Use::Pass);
    store.addPage(1, QSizeF(2100, 2970));
    store.add(textItem("first", QRectF(0, 0, 100, 40), 9, false, Qt::red));
    store.dropItems();
    store.addPage(2, QSizeF(2970, 2100));
    store.add(textItem("second", QRectF(0, 0, 100, 40), 9, false, Qt::red));
    EXPECT_EQ(store.itemCount(0), 0);
    EXPECT_EQ(store.pageNumber(0), 1);
    ASSERT_EQ(store.itemCount(1), 1);
    EXPECT_EQ(store.item(1, 0).text, "second");
    EXPECT_EQ(store.item(1, 0).color, QColor(Qt::red));
    EXPECT_EQ(store.styles().fontCount(), 1u);

    // A colour for every page: the styles of dropped pages do not pile up.
    for (int page = 3; page < 20000; ++page) {
        store.addPage(page, QSizeF(2100, 2970));
        store.add(textItem("piece", QRectF(0, 0, 100, 40), 9, false, QColor::fromRgb(QRgb(page))));
        store.dropItems();
    }
    EXPECT_LT(store.styles().size(), 5000u);
    store.addPage(20000, QSizeF(2100, 2970));
    store.add(textItem("last", QRectF(0, 0, 100, 40), 9, false, Qt::blue));
    EXPECT_EQ(store.item(store.pageCount() - 1, 0).color, QColor(Qt::blue));
}

TEST(PageStore, InternedFontsAndPensReplayOnEveryItemAsAlone)
{
    // Texts in three fonts and two colours, each font and colour coming back after
    // others: each must look as it does when it is the only item replayed.
    struct Style {
        double points;
        bool bold;
        QColor color;
    };
    // Each row shifts the styles by one, so every style follows a different one in each row. A
    // replay that kept a font or colour from the item before would show in at least one cell.
    const Style styles[] = {{30, false, Qt::black}, {45, true, Qt::red}, {30, true, Qt::black}, {45, true, Qt::black}, {30, false, Qt::red}};
    std::vector<DisplayItem> items;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 5; ++i) {
            const Style &s = styles[(i + row) % 5];
            // Each cell is 100 × 80 at x 10 + 110 × column and y 10 + 90 × row, so the cells do
            // not overlap and can be compared one by one.
            items.push_back(textItem("Mg", QRectF(10 + i * 110, 10 + row * 90, 100, 80), s.points, s.bold, s.color));
        }
    PageStore store(PageStore::Use::Keep);
    store.addPage(1, QSizeF(600, 300));
    for (const DisplayItem &item : items)
        store.add(item);
    QImage page = blank(600, 300);
    {
        QPainter painter(&page);
        store.render(0, painter, 1.0);
    }
    for (const DisplayItem &item : items) {
        PageStore alone(PageStore::Use::Keep);
        alone.addPage(1, QSizeF(600, 300));
        alone.add(item);
        QImage single = blank(600, 300);
        {
            QPainter painter(&single);
            alone.render(0, painter, 1.0);
        }
        const QRect area = item.rect.toRect();
        EXPECT_TRUE(page.copy(area) == single.copy(area))
            << "at " << area.x() << "," << area.y() << ": " << item.font.points << (item.font.bold ? " bold " : " ")
            << item.color.name().toStdString();
    }
}

// The reference draws the drawing twice onto one image, matching the two identical items added
// below. Both store uses must replay to exactly those pixels.
TEST(PageStore, KeptDrawingsReplayAsRecorded)
{
    const auto drawing = recordedDrawing();
    ASSERT_GT(drawing->ops.size(), 8u);
    // Drawn twice, as the store below draws it twice.
    QImage recorded = blank(600, 300);
    {
        QPainter painter(&recorded);
        renderDrawing(*drawing, painter);
        renderDrawing(*drawing, painter);
    }
    for (const auto use : {PageStore::Use::Keep, PageStore::Use::Pass}) {
        PageStore store(use);
        store.addPage(1, QSizeF(600, 300));
        DisplayItem item;
        item.kind = ItemKind::Drawing;
        item.rect = QRectF(0, 0, 600, 300);
        item.drawing = drawing;
        // Twice: the second drawing's states are those the first one stored.
        store.add(item);
        store.add(item);
        QImage replayed = blank(600, 300);
        {
            QPainter painter(&replayed);
            store.render(0, painter, 1.0);
        }
        EXPECT_TRUE(replayed == recorded) << (use == PageStore::Use::Keep ? "kept" : "passed");
    }
}

// A shared pool stores each distinct text once; an unshared one stores every text it is given.
// Each case adds distinct × 3 texts per round over two rounds, so the expected sizes are distinct
// and distinct × 6. Every id must still read back correctly after the pool has grown, including
// texts longer than a block.
TEST(StringPool, TextsStayReadableAsThePoolGrows)
{
    struct Case {
        const char *name;
        bool share;
        int length;
        int distinct; ///< texts, each added three times in a round, two rounds
    };
    const Case cases[] = {{"shared short", true, 7, 1000}, {"own short", false, 7, 1000}, {"shared longer than a block", true, 17000, 5},
                          {"own longer than a block", false, 17000, 5}, {"shared empty", true, 0, 1}};
    for (const Case &c : cases) {
        StringPool pool(c.share);
        std::vector<std::pair<quint32, QString>> added;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < c.distinct * 3; ++i) {
                const int n = i % c.distinct;
                // The text is length copies of one letter followed by n. For example, n = 27 with
                // length 7 gives "bbbbbbb27". Length 0 gives a null string.
                const QString text = c.length == 0 ? QString() : QString(c.length, QChar(u'a' + n % 26)) + QString::number(n);
                added.emplace_back(pool.add(text), text);
            }
        }
        for (const auto &[id, text] : added)
            ASSERT_EQ(pool.view(id), text) << c.name << " text " << id;
        // Each distinct text once when shared; every text apart when not.
        EXPECT_EQ(pool.size(), std::size_t(c.share ? c.distinct : c.distinct * 6)) << c.name;
        // After clear() the pool must be empty and still accept and read back new texts.
        pool.clear();
        EXPECT_EQ(pool.size(), 0u);
        const quint32 again = pool.add(QStringLiteral("after clear"));
        EXPECT_EQ(pool.view(again), QStringLiteral("after clear")) << c.name;
    }
}

// 200 rectangles alternating between two pens and two fonts, each newly constructed. Equal values
// must be held as one state, so two states remain, and every call must point at the one matching
// its own pen colour and pixel size.
TEST(Recording, EqualFontsPensAndStatesAreHeldOnce)
{
    // Drawing code that makes a new pen and font for every call, as the layout
    // drawing does: the drawing holds each distinct state once, and each call keeps
    // the state it was drawn with.
    RecordingPainter recorder;
    QPainter &painter = recorder.painter();
    for (int i = 0; i < 200; ++i) {
        painter.setPen(QPen(i % 2 ? Qt::red : Qt::blue, 0));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(i % 2 ? 20 : 30);
        painter.setFont(font);
        painter.drawRect(QRectF(i, 0, 10, 10));
    }
    const auto drawing = recorder.finish();
    ASSERT_EQ(drawing->ops.size(), 200u);
    EXPECT_EQ(drawing->states.size(), 2u);
    for (std::size_t i = 0; i < drawing->ops.size(); ++i) {
        const DrawState &state = drawing->states[std::size_t(drawing->ops[i].state)];
        EXPECT_EQ(state.pen.color(), QColor(i % 2 ? Qt::red : Qt::blue)) << i;
        EXPECT_EQ(state.font.pixelSize(), i % 2 ? 20 : 30) << i;
    }
}
