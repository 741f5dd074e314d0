/*
 * Reads and writes job files as JSON and applies option files to an existing job record. Reading
 * is strict. Every check calls fail(), which throws a ParseFailure carrying a dotted path such as
 * "layouts[2].placements[0].piece"; parseJob and applyJobOptions catch it and turn it into an
 * error. readJob reads, in this order: format and version, the job fields and date, the sheets and
 * pieces (recording their ids), and the layouts that refer to those ids, each with its cut tree
 * checked against the sheet geometry. The stated counts are checked last. serializeJob writes the
 * same shape back, so its output reads back in.
 */
#include "platform/corlith/jobfile.h"

#include "platform/corlith/jobfields.h"
#include "platform/corlith/recordstore.h"
#include "platform/text/safesave.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>
#include <limits>

namespace corlith {

namespace {

// Option files carry this format name instead of JobFormatName, so checkFormat refuses a job file
// given as options and the other way round.
constexpr const char *OptionsFormatName = "corlith-job-options";

/// Thrown inside the reader only, caught at its entry: keeps each check one line.
struct ParseFailure {
    // Dotted path of the failing value; what holds the message.
    QString where;
    QString what;
};

[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw ParseFailure{where, what};
}

// Example: child("layouts[0]", "sheet") gives "layouts[0].sheet". An empty where gives the name
// alone, so top-level fields get no leading dot.
QString child(const QString &where, const QString &name)
{
    return where.isEmpty() ? name : where + QLatin1Char('.') + name;
}

// Example: item("sheets", 3) gives "sheets[3]".
QString item(const QString &where, qsizetype index)
{
    return where + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// Gives the wording used in the "expected ..., found ..." messages; an undefined value reads as
// "nothing".
QString typeName(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a text");
    case QJsonValue::Array: return QStringLiteral("a list");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nothing");
}

// Only an absent key fails here. A present null is returned and then fails in the asX call with
// "found null".
QJsonValue member(const QJsonObject &o, const QString &where, const char *name)
{
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined())
        fail(child(where, QLatin1String(name)), QStringLiteral("missing field"));
    return v;
}

QJsonObject asObject(const QJsonValue &v, const QString &where)
{
    if (!v.isObject())
        fail(where, QStringLiteral("expected an object, found %1").arg(typeName(v)));
    return v.toObject();
}

QJsonArray asArray(const QJsonValue &v, const QString &where)
{
    if (!v.isArray())
        fail(where, QStringLiteral("expected a list, found %1").arg(typeName(v)));
    return v.toArray();
}

QString asText(const QJsonValue &v, const QString &where)
{
    if (!v.isString())
        fail(where, QStringLiteral("expected a text, found %1").arg(typeName(v)));
    return v.toString();
}

std::int32_t asInt(const QJsonValue &v, const QString &where, bool count)
{
    if (!v.isDouble())
        fail(where, QStringLiteral("expected a whole number, found %1").arg(typeName(v)));
    const double d = v.toDouble();
    if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min()
        || d > std::numeric_limits<std::int32_t>::max())
        fail(where, QStringLiteral("expected a 32-bit whole number, found %1").arg(d));
    if (count && d < 0)
        fail(where, QStringLiteral("must not be negative, found %1").arg(d));
    return std::int32_t(d);
}

// Any JSON number is taken, whole or not, with no range check.
double asReal(const QJsonValue &v, const QString &where)
{
    if (!v.isDouble())
        fail(where, QStringLiteral("expected a number, found %1").arg(typeName(v)));
    return v.toDouble();
}

// Out of line: GCC's bounds check otherwise follows the text branch into the records
// whose tables hold no text and reports a write past them.
[[gnu::noinline]] void assignText(QString &target, QString value)
{
    target = std::move(value);
}

/// Reads the fields of a table into data; optional = only those present (option files).
template <class S>
void readFields(const QJsonObject &o, const QString &where, S &data,
                std::span<const FieldSpec<S>> table, bool optional = false)
{
    // Outside optional mode, member() fails on the first absent field in table order. The member's
    // kind picks the reader, and Count only adds the not-negative check.
    for (const FieldSpec<S> &f : table) {
        if (optional && !o.contains(QLatin1String(f.name)))
            continue;
        const QJsonValue v = member(o, where, f.name);
        const QString at = child(where, QLatin1String(f.name));
        if (auto mi = std::get_if<std::int32_t S::*>(&f.member))
            data.*(*mi) = asInt(v, at, f.type == FieldType::Count);
        else if (auto mr = std::get_if<double S::*>(&f.member))
            data.*(*mr) = asReal(v, at);
        else if (auto mt = std::get_if<QString S::*>(&f.member))
            assignText(data.*(*mt), asText(v, at));
    }
}

// Mirrors readFields with the same names, so every table field is written and a job file read back
// finds them all.
template <class S>
void writeFields(QJsonObject &o, const S &data, std::span<const FieldSpec<S>> table)
{
    for (const FieldSpec<S> &f : table) {
        if (auto mi = std::get_if<std::int32_t S::*>(&f.member))
            o.insert(QLatin1String(f.name), data.*(*mi));
        else if (auto mr = std::get_if<double S::*>(&f.member))
            o.insert(QLatin1String(f.name), data.*(*mr));
        else if (auto mt = std::get_if<QString S::*>(&f.member))
            o.insert(QLatin1String(f.name), data.*(*mt));
    }
}

/// A list of records with their "id" texts.
template <class S>
QJsonArray writeIdentified(const std::vector<S> &items, std::span<const FieldSpec<S>> table)
{
    // The id goes into each object beside the table fields, because the tables leave it out.
    QJsonArray list;
    for (const S &item : items) {
        QJsonObject o{{QStringLiteral("id"), item.id}};
        writeFields(o, item, table);
        list.append(o);
    }
    return list;
}

// The format is checked before the version, so a file of another format reports the format. A
// negative version fails at "version" too, which parseJob also reports as unsupported.
void checkFormat(const QJsonObject &top, const char *formatName)
{
    const QString format = asText(member(top, {}, "format"), QStringLiteral("format"));
    if (format != QLatin1String(formatName))
        fail(QStringLiteral("format"), QStringLiteral("not a job file: format \"%1\", expected \"%2\"")
                                           .arg(format, QLatin1String(formatName)));
    const std::int32_t version = asInt(member(top, {}, "version"), QStringLiteral("version"), true);
    if (version != JobFormatVersion)
        fail(QStringLiteral("version"), QStringLiteral("version %1 is not supported (this library reads %2)")
                                            .arg(version)
                                            .arg(JobFormatVersion));
}

QJsonObject parseTop(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = bytes.left(error.offset);
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = error.offset - (before.lastIndexOf('\n') + 1) + 1;
        fail(QStringLiteral("line %1, column %2").arg(line).arg(column),
             QStringLiteral("not valid JSON: %1").arg(error.errorString()));
    }
    if (!doc.isObject())
        fail(QStringLiteral("top level"), QStringLiteral("expected an object"));
    return doc.object();
}

/// Reads a list of records with unique "id" texts; ids maps each id to its index.
template <class S>
std::vector<S> readIdentified(const QJsonObject &top, const char *name, std::span<const FieldSpec<S>> table,
                              QHash<QString, std::int32_t> &ids)
{
    // Each id maps to its position in the list. The id is read before the other fields, so a
    // duplicate (compared case-sensitively) is reported at its second occurrence before any field
    // error of that item.
    const QString where = QLatin1String(name);
    const QJsonArray list = asArray(member(top, {}, name), where);
    std::vector<S> out;
    out.reserve(std::size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString at = item(where, i);
        const QJsonObject o = asObject(list.at(i), at);
        S data;
        data.id = asText(member(o, at, "id"), child(at, QStringLiteral("id")));
        if (ids.contains(data.id))
            fail(child(at, QStringLiteral("id")), QStringLiteral("id \"%1\" is used twice").arg(data.id));
        ids.insert(data.id, std::int32_t(i));
        readFields(o, at, data, table);
        out.push_back(std::move(data));
    }
    return out;
}

// what only names the kind of reference in the message; layouts pass "sheet format".
std::int32_t lookup(const QHash<QString, std::int32_t> &ids, const QJsonValue &v, const QString &where,
                    const char *what)
{
    const QString id = asText(v, where);
    const auto it = ids.constFind(id);
    if (it == ids.constEnd())
        fail(where, QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(what), id));
    return it.value();
}

// children and piece are optional, and an absent piece leaves -1. children is read before piece so
// that the leaf check can see it. A node with "children": [] counts as a leaf and may name a
// piece.
std::vector<CutNodeData> readCuts(const QJsonArray &list, const QString &where,
                                  const QHash<QString, std::int32_t> &pieceIds)
{
    std::vector<CutNodeData> nodes;
    nodes.reserve(std::size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString at = item(where, i);
        const QJsonObject o = asObject(list.at(i), at);
        CutNodeData node;
        node.cutPosition = asInt(member(o, at, "cutPosition"), child(at, QStringLiteral("cutPosition")), true);
        if (o.contains(QLatin1String("children"))) {
            const QString childrenAt = child(at, QStringLiteral("children"));
            node.children = readCuts(asArray(o.value(QLatin1String("children")), childrenAt), childrenAt, pieceIds);
        }
        if (o.contains(QLatin1String("piece"))) {
            const QString pieceAt = child(at, QStringLiteral("piece"));
            if (!node.children.empty())
                fail(pieceAt, QStringLiteral("only a leaf of the cut tree names a piece"));
            node.piece = lookup(pieceIds, o.value(QLatin1String("piece")), pieceAt, "piece");
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Omits empty children and negative pieces, so readCuts rebuilds the same tree from the output.
QJsonArray writeCuts(const std::vector<CutNodeData> &nodes, const std::vector<PieceData> &pieces)
{
    QJsonArray list;
    for (const CutNodeData &node : nodes) {
        QJsonObject o;
        o.insert(QStringLiteral("cutPosition"), node.cutPosition);
        if (!node.children.empty())
            o.insert(QStringLiteral("children"), writeCuts(node.children, pieces));
        if (node.piece >= 0)
            o.insert(QStringLiteral("piece"), pieces.at(std::size_t(node.piece)).id);
        list.append(o);
    }
    return list;
}

/// A leaf of a cut tree where the drawing puts it: its size in tenths of a millimetre.
struct Leaf {
    const CutNodeData *node;
    std::int64_t width, height;
    QString where;
};

/// The leaves of one level inside an area, as the drawing lays them out: cuts along X on
/// odd levels, along Y on even ones, each clipped to what is left of the area.
void collectLeaves(const std::vector<CutNodeData> &nodes, int level, std::int64_t x0, std::int64_t y0,
                   std::int64_t x1, std::int64_t y1, const QString &where, std::vector<Leaf> &out)
{
    const bool alongX = level % 2 == 1;
    std::int64_t at = alongX ? x0 : y0;
    const std::int64_t end = alongX ? x1 : y1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CutNodeData &node = nodes[i];
        const std::int64_t from = at, to = std::min(end, at + std::max<std::int64_t>(0, node.cutPosition));
        at = to;
        const QString nodeAt = item(where, qsizetype(i));
        const QString childrenAt = child(nodeAt, QStringLiteral("children"));
        // The drawing goes 64 levels deep and takes a deeper node as a leaf.
        if (!node.children.empty() && level < 64) {
            if (alongX)
                collectLeaves(node.children, level + 1, from, y0, to, y1, childrenAt, out);
            else
                collectLeaves(node.children, level + 1, x0, from, x1, to, childrenAt, out);
        } else {
            out.push_back({&node, alongX ? to - from : x1 - x0, alongX ? y1 - y0 : to - from, nodeAt});
        }
    }
}

/// Where a layout's leaves name their pieces, each must be a piece the layout places, as
/// many times as it places it, and of the leaf's size (either way round): a leaf that
/// disagrees would draw a wrong label.
void checkLeaves(const LayoutData &layout, const JobData &data, const QString &at)
{
    // The area starts inside the trims. layout.sheet comes from lookup, so the at() here stays in
    // range.
    const SheetData &sheet = data.sheets.at(std::size_t(layout.sheet));
    std::vector<Leaf> leaves;
    const QString cutsAt = child(at, QStringLiteral("cutTree"));
    collectLeaves(layout.cutTree, 1, sheet.trimX1, sheet.trimY1, std::int64_t(sheet.dimX) - sheet.trimX2,
                  std::int64_t(sheet.dimY) - sheet.trimY2, cutsAt, leaves);
    // Counts, per piece index, the leaves that name it.
    std::map<std::int32_t, std::int64_t> named; // ordered: the first disagreeing piece is named
    for (const Leaf &leaf : leaves) {
        if (leaf.node->piece < 0)
            continue;
        const PieceData &piece = data.pieces.at(std::size_t(leaf.node->piece));
        const bool fits = (piece.dimX == leaf.width && piece.dimY == leaf.height)
                          || (piece.dimX == leaf.height && piece.dimY == leaf.width);
        if (!fits)
            fail(child(leaf.where, QStringLiteral("piece")),
                 QStringLiteral("the leaf is %1 x %2 but piece \"%3\" is %4 x %5")
                     .arg(leaf.width)
                     .arg(leaf.height)
                     .arg(piece.id)
                     .arg(piece.dimX)
                     .arg(piece.dimY));
        ++named[leaf.node->piece];
    }
    // A tree whose leaves name no piece is not compared with the placements.
    if (named.empty())
        return;
    // Counts up to 2^31 - 1 each: the products fit, the sum is capped where it stays exact enough.
    constexpr std::int64_t kCap = std::int64_t(1) << 62;
    std::map<std::int32_t, std::int64_t> placed;
    for (const PlacementData &p : layout.placements) {
        std::int64_t &count = placed[p.piece];
        // A zero or negative count counts as 1. Example: countA 2 and countB 3 give 6 for that
        // piece, added across its placements.
        count = std::min(kCap, count + std::int64_t(std::max(1, p.countA)) * std::max(1, p.countB));
    }
    // A placed piece that no leaf names is entered with 0, so it fails as well: once any leaf
    // names a piece, every placed piece must be named. Example: leaves naming A twice, with
    // placements of A twice and B once, fail on B with 0 against 1.
    for (const auto &[piece, count] : placed)
        named.try_emplace(piece, 0);
    for (const auto &[piece, count] : named) {
        const std::int64_t placedCount = placed.count(piece) ? placed.at(piece) : 0;
        if (count != placedCount)
            fail(cutsAt, QStringLiteral("the leaves name piece \"%1\" %2 times, the placements place it %3 times")
                             .arg(data.pieces.at(std::size_t(piece)).id)
                             .arg(count)
                             .arg(placedCount));
    }
}

// The stated value is read as a count, so a negative one fails before the comparison.
void checkCount(const QJsonObject &jobObject, const char *name, std::size_t actual, const char *what)
{
    const QString at = child(QStringLiteral("job"), QLatin1String(name));
    const std::int32_t stated = asInt(member(jobObject, QStringLiteral("job"), name), at, true);
    if (std::size_t(stated) != actual)
        fail(at, QStringLiteral("says %1 but the file holds %2 %3").arg(stated).arg(actual).arg(QLatin1String(what)));
}

// An empty date text leaves the date invalid, which packs as 0 and is written back as "".
// checkLeaves runs per layout after the sheets and pieces are filled, because it reads both.
JobData readJob(const QJsonObject &top)
{
    checkFormat(top, JobFormatName);
    JobData data;
    const QString jobAt = QStringLiteral("job");
    const QJsonObject jobObject = asObject(member(top, {}, "job"), jobAt);
    readFields(jobObject, jobAt, data, jobFields());
    const QString dateAt = child(jobAt, QStringLiteral("date"));
    const QString dateText = asText(member(jobObject, jobAt, "date"), dateAt);
    if (!dateText.isEmpty()) {
        data.date = QDate::fromString(dateText, Qt::ISODate);
        if (!data.date.isValid() || data.date.year() < 1980)
            fail(dateAt, QStringLiteral("expected a date from 1980 on as YYYY-MM-DD, found \"%1\"").arg(dateText));
    }

    QHash<QString, std::int32_t> sheetIds, pieceIds;
    data.sheets = readIdentified(top, "sheets", sheetFields(), sheetIds);
    data.pieces = readIdentified(top, "pieces", pieceFields(), pieceIds);

    const QString layoutsAt = QStringLiteral("layouts");
    const QJsonArray layouts = asArray(member(top, {}, "layouts"), layoutsAt);
    data.layouts.reserve(std::size_t(layouts.size()));
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const QString at = item(layoutsAt, i);
        const QJsonObject o = asObject(layouts.at(i), at);
        LayoutData layout;
        readFields(o, at, layout, layoutFields());
        layout.sheet = lookup(sheetIds, member(o, at, "sheet"), child(at, QStringLiteral("sheet")), "sheet format");
        const QString placementsAt = child(at, QStringLiteral("placements"));
        const QJsonArray placements = asArray(member(o, at, "placements"), placementsAt);
        layout.placements.reserve(std::size_t(placements.size()));
        for (qsizetype j = 0; j < placements.size(); ++j) {
            const QString pAt = item(placementsAt, j);
            const QJsonObject p = asObject(placements.at(j), pAt);
            PlacementData placement;
            readFields(p, pAt, placement, placementFields());
            placement.piece = lookup(pieceIds, member(p, pAt, "piece"), child(pAt, QStringLiteral("piece")), "piece");
            layout.placements.push_back(placement);
        }
        const QString cutsAt = child(at, QStringLiteral("cutTree"));
        layout.cutTree = readCuts(asArray(member(o, at, "cutTree"), cutsAt), cutsAt, pieceIds);
        checkLeaves(layout, data, at);
        data.layouts.push_back(std::move(layout));
    }
    checkCount(jobObject, "positionCount", data.pieces.size(), "pieces");
    checkCount(jobObject, "layoutCount", data.layouts.size(), "layouts");
    return data;
}

// The message reads "source: where: what".
sys::Error formatError(const QString &source, const ParseFailure &f, sys::ErrorCode code = sys::ErrorCode::BadFormat)
{
    return sys::makeError(code, QStringLiteral("%1: %2: %3").arg(source, f.where, f.what));
}

} // namespace

sys::Result<JobData> parseJob(const QByteArray &bytes, const QString &source)
{
    try {
        return readJob(parseTop(bytes));
    } catch (const ParseFailure &f) {
        // Only failures at the top-level "format" or "version" are unsupported; every other
        // failure is a bad format.
        const bool unsupported = f.where == QLatin1String("version") || f.where == QLatin1String("format");
        return formatError(source, f, unsupported ? sys::ErrorCode::Unsupported : sys::ErrorCode::BadFormat);
    }
}

sys::Result<JobData> readJobFile(const QString &path)
{
    // Existence is tested apart from opening, to give NotFound rather than ReadFailed.
    QFile file(path);
    if (!file.exists())
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("%1: the job file does not exist").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return sys::makeError(sys::ErrorCode::ReadFailed,
                              QStringLiteral("%1: cannot read the job file: %2").arg(path, file.errorString()));
    return parseJob(file.readAll(), path);
}

// Counts come from the list sizes and references are written as ids, so checkCount passes on
// reading. The reader refuses duplicate ids, so ids must be unique for the output to read back.
QByteArray serializeJob(const JobData &data)
{
    QJsonObject jobObject;
    writeFields(jobObject, data, jobFields());
    jobObject.insert(QStringLiteral("date"), data.date.isValid() ? data.date.toString(Qt::ISODate) : QString());
    jobObject.insert(QStringLiteral("positionCount"), qint64(data.pieces.size()));
    jobObject.insert(QStringLiteral("layoutCount"), qint64(data.layouts.size()));

    QJsonArray layouts;
    for (const LayoutData &l : data.layouts) {
        QJsonObject o;
        writeFields(o, l, layoutFields());
        o.insert(QStringLiteral("sheet"), data.sheets.at(std::size_t(l.sheet)).id);
        QJsonArray placements;
        for (const PlacementData &p : l.placements) {
            QJsonObject po;
            writeFields(po, p, placementFields());
            po.insert(QStringLiteral("piece"), data.pieces.at(std::size_t(p.piece)).id);
            placements.append(po);
        }
        o.insert(QStringLiteral("placements"), placements);
        o.insert(QStringLiteral("cutTree"), writeCuts(l.cutTree, data.pieces));
        layouts.append(o);
    }
    const QJsonObject top{
        {QStringLiteral("format"), QLatin1String(JobFormatName)},
        {QStringLiteral("version"), JobFormatVersion},
        {QStringLiteral("job"), jobObject},
        {QStringLiteral("sheets"), writeIdentified(data.sheets, sheetFields())},
        {QStringLiteral("pieces"), writeIdentified(data.pieces, pieceFields())},
        {QStringLiteral("layouts"), layouts},
    };
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

sys::Result<void> writeJobFile(const JobData &data, const QString &path)
{
    // The save error's detail is wrapped as WriteFailed, with the path in front.
    if (const sys::Result<void> saved = text::saveFile(path, serializeJob(data)); !saved)
        return sys::makeError(sys::ErrorCode::WriteFailed,
                              QStringLiteral("%1: cannot write the job file: %2").arg(path, saved.error().detail));
    return {};
}

sys::Result<void> applyJobOptions(void *job, const QByteArray &bytes, const QString &source)
{
    // The whole file is parsed and checked before the record is touched, so a bad options file
    // changes nothing.
    JobData options;
    QJsonObject jobObject;
    try {
        const QJsonObject top = parseTop(bytes);
        checkFormat(top, OptionsFormatName);
        jobObject = asObject(member(top, {}, "job"), QStringLiteral("job"));
        readFields(jobObject, QStringLiteral("job"), options, jobFields(), true);
    } catch (const ParseFailure &f) {
        return formatError(source, f);
    }
    // Only keys present in the file are stored, so the record keeps its values for absent fields,
    // and the defaults left in options are never written.
    storeFields(job, options, jobFields(),
                [&](const char *name) { return jobObject.contains(QLatin1String(name)); });
    return {};
}

} // namespace corlith
