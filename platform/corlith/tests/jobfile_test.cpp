// Job files: loading into the job in memory, bad files, writing, option files.
#include "platform/corlith/testing/jobgenerator.h"
#include "platform/corlith/corlith_draw.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobfile.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"
#include "testsupport/fulldisk.h"
#include "testsupport/testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace corlith;

namespace {

QString example(const char *name)
{
    // Resolves against the source tree, so tests run from any build folder.
    return testsupport::sourcePath(QStringLiteral("examples/jobs/") + QLatin1String(name));
}

void *currentJob()
{
    // The current job hangs from the root record's link.
    return linkAt(GetLMain(), rec::main::CurrentJob);
}

int32_t load(const QString &path)
{
    // Loads into the root; the tests treat 0 as success and read the reason from CorlithLastError.
    return MrReadMATRICOLA(GetLMain(), path.toUtf8().constData());
}

/// Frees whatever job a test left in memory.
class JobFileTest : public ::testing::Test {
protected:
    // Frees the job chain and stores DelAllMEM's answer in the root's link, so the next test
    // doesn't start from the old pointer.
    void TearDown() override { setLink(GetLMain(), rec::main::CurrentJob, DelAllMEM(currentJob())); }
    QTemporaryDir m_dir;
};

TEST_F(JobFileTest, LoadsEachExampleAndKeepsItsPath)
{
    for (const char *name : {"small.json", "realistic.json"}) {
        const QString path = example(name);
        ASSERT_EQ(load(path), 0) << CorlithLastError();
        EXPECT_STREQ(CorlithLastError(), "");
        void *job = currentJob();
        ASSERT_NE(job, nullptr);
        // The job keeps the exact path it was loaded from.
        EXPECT_EQ(QString::fromUtf8(textAt(job, rec::job::FilePath)), path);
        // NumEndMEM is the last index, so adding 1 gives the chain's length, which must equal the
        // stored count.
        EXPECT_EQ(NumEndMEM(linkAt(job, rec::job::FirstLayout)) + 1, readInt(job, rec::job::LayoutCount));
        EXPECT_EQ(NumEndMEM(linkAt(job, rec::job::FirstPiece)) + 1, readInt(job, rec::job::PositionCount));
    }
}

TEST_F(JobFileTest, LoadingAnotherJobFreesThePreviousOne)
{
    ASSERT_EQ(load(example("small.json")), 0);
    // The same count after a second load means the first job's records were freed.
    const std::size_t afterFirst = RecordStore::instance().liveCount();
    ASSERT_EQ(load(example("small.json")), 0);
    EXPECT_EQ(RecordStore::instance().liveCount(), afterFirst);
}

TEST_F(JobFileTest, WrittenJobReadsBackTheSame)
{
    jobgen::JobShape shape;
    shape.pieces = 200;
    shape.layouts = 40;
    const JobData job = jobgen::generateJob(shape);
    const QString path = m_dir.filePath(QStringLiteral("round.json"));
    ASSERT_TRUE(writeJobFile(job, path));
    auto read = readJobFile(path);
    ASSERT_TRUE(read) << qPrintable(read.error().toString());
    // Comparing serializations covers every field; the date and one placement's piece are also
    // checked directly on the values.
    EXPECT_EQ(serializeJob(*read), serializeJob(job));
    EXPECT_EQ(read->date, job.date);
    ASSERT_EQ(read->layouts.size(), job.layouts.size());
    EXPECT_EQ(read->layouts[3].placements[0].piece, job.layouts[3].placements[0].piece);
}

// --- bad files: each names the file, the place and what is wrong; nothing changes ---

using Mutation = std::function<void(QJsonObject &)>;

/// Sets (or with an undefined value removes) the value at a path such as "layouts/1/sheet".
QJsonValue setAt(QJsonValue node, QStringList path, const QJsonValue &value)
{
    // The end of the path: the value replaces the node.
    if (path.isEmpty())
        return value;
    const QString key = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        // Path steps inside arrays are indices, as in "layouts/1".
        const int index = key.toInt();
        array[index] = setAt(array.at(index), path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    // An undefined value at the last step removes the key, which is how removeField works.
    if (path.isEmpty() && value.isUndefined())
        object.remove(key);
    else
        object[key] = setAt(object.value(key), path, value);
    return object;
}

Mutation set(const char *path, const QJsonValue &value)
{
    // Copies path and value into the mutation; "layouts/1/sheet" splits into three steps.
    return [=](QJsonObject &top) { top = setAt(top, QString::fromLatin1(path).split(QLatin1Char('/')), value).toObject(); };
}

Mutation removeField(const char *path)
{
    return set(path, QJsonValue(QJsonValue::Undefined));
}

// content turns small.json's bytes into the bad file; place and what are texts the error must
// contain.
struct BadFile {
    const char *name;
    std::function<QByteArray(QByteArray)> content;
    const char *place;
    const char *what;
};

std::function<QByteArray(QByteArray)> mutate(Mutation m)
{
    return [m](QByteArray bytes) {
        // Parses, mutates and writes back as indented JSON, so line numbers change, but the cases
        // name places by path.
        QJsonObject top = QJsonDocument::fromJson(bytes).object();
        m(top);
        return QJsonDocument(top).toJson();
    };
}

std::function<QByteArray(QByteArray)> raw(const char *text)
{
    // Ignores the example and writes fixed text.
    return [text](QByteArray) { return QByteArray(text); };
}

class BadJobFiles : public JobFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadJobFiles, AreReportedAndLeaveThePreviousJob)
{
    // A different job is loaded first, so a failed load that changed anything would show.
    ASSERT_EQ(load(example("realistic.json")), 0);
    void *before = currentJob();
    const std::size_t live = RecordStore::instance().liveCount();

    const QString path = m_dir.filePath(QStringLiteral("bad.json"));
    const BadFile &c = GetParam();
    ASSERT_TRUE(testsupport::writeAll(path, c.content(testsupport::readAll(example("small.json")))));
    EXPECT_NE(load(path), 0);

    const QString error = QString::fromUtf8(CorlithLastError());
    // Every error starts with "<path>: ".
    EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QLatin1String(c.place))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QLatin1String(c.what))) << qPrintable(error);
    EXPECT_EQ(currentJob(), before);
    EXPECT_EQ(QString::fromUtf8(textAt(currentJob(), rec::job::FilePath)), example("realistic.json"));
    // An equal live count means the failed load left no records behind.
    EXPECT_EQ(RecordStore::instance().liveCount(), live);
}

// small.json has two layouts, hence "holds 2 layouts". 3e9 is above the 32-bit limit of
// 2'147'483'647. Removing one leaf's name leaves 5 named against 6 placed, and turning placement 3
// into P1 makes 7 placed against 6 named.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadJobFiles,
    ::testing::Values(
        BadFile{"NotJson", raw("{\n  \"format\": \"corlith-job\",\n  oops"), "line 3, column", "not valid JSON"},
        BadFile{"Empty", raw(""), "line 1, column 1", "not valid JSON"},
        BadFile{"TopLevelList", raw("[1, 2]"), "top level", "expected an object"},
        BadFile{"OtherFormat", mutate(set("format", QStringLiteral("spreadsheet"))), "format", "not a job file"},
        BadFile{"NewerVersion", mutate(set("version", 2)), "version", "version 2 is not supported"},
        BadFile{"MissingJob", mutate(removeField("job")), "job", "missing field"},
        BadFile{"MissingField", mutate(removeField("pieces/1/dimX")), "pieces[1].dimX", "missing field"},
        BadFile{"MissingId", mutate(removeField("sheets/0/id")), "sheets[0].id", "missing field"},
        BadFile{"TextForNumber", mutate(set("sheets/0/dimY", QStringLiteral("32100"))), "sheets[0].dimY",
                "expected a whole number, found a text"},
        BadFile{"NumberForText", mutate(set("pieces/0/customer", 5)), "pieces[0].customer",
                "expected a text, found a number"},
        BadFile{"FractionForInteger", mutate(set("layouts/1/cutLength", 39100.5)), "layouts[1].cutLength",
                "32-bit whole number"},
        BadFile{"TooLargeForInteger", mutate(set("job/tool", 3e9)), "job.tool", "32-bit whole number"},
        BadFile{"ListNotObject", mutate(set("layouts/0", QJsonArray{})), "layouts[0]", "expected an object"},
        BadFile{"PiecesNotList", mutate(set("pieces", QJsonObject{})), "pieces", "expected a list"},
        BadFile{"NegativeCount", mutate(set("pieces/2/required", -1)), "pieces[2].required", "must not be negative"},
        BadFile{"NegativeRepetitions", mutate(set("layouts/0/repetitions", -2)), "layouts[0].repetitions",
                "must not be negative"},
        BadFile{"UnknownSheet", mutate(set("layouts/1/sheet", QStringLiteral("S9"))), "layouts[1].sheet",
                "unknown sheet format \"S9\""},
        BadFile{"UnknownPiece", mutate(set("layouts/0/placements/3/piece", QStringLiteral("P7"))),
                "layouts[0].placements[3].piece", "unknown piece \"P7\""},
        BadFile{"DuplicateId", mutate(set("pieces/3/id", QStringLiteral("P1"))), "pieces[3].id", "used twice"},
        BadFile{"CountDisagrees", mutate(set("job/layoutCount", 3)), "job.layoutCount", "holds 2 layouts"},
        BadFile{"BadDate", mutate(set("job/date", QStringLiteral("2025-13-40"))), "job.date", "YYYY-MM-DD"},
        BadFile{"CutWithoutPosition", mutate(removeField("layouts/1/cutTree/0/children/0/cutPosition")),
                "layouts[1].cutTree[0].children[0].cutPosition", "missing field"},
        BadFile{"ChildrenNotList", mutate(set("layouts/1/cutTree/0/children", 4)),
                "layouts[1].cutTree[0].children", "expected a list"},
        BadFile{"LeafPieceOfOtherSize", mutate(set("layouts/0/cutTree/0/children/0/piece", QStringLiteral("P1"))),
                "layouts[0].cutTree[0].children[0].piece", "the leaf is 20000 x 15000 but piece \"P1\" is 12000 x 8000"},
        BadFile{"LeafPieceUnknown", mutate(set("layouts/0/cutTree/1/children/2/piece", QStringLiteral("P9"))),
                "layouts[0].cutTree[1].children[2].piece", "unknown piece \"P9\""},
        BadFile{"PieceOnACutWithChildren", mutate(set("layouts/0/cutTree/2/piece", QStringLiteral("P2"))),
                "layouts[0].cutTree[2].piece", "only a leaf of the cut tree names a piece"},
        BadFile{"LeavesNameFewerThanPlaced", mutate(removeField("layouts/0/cutTree/3/children/2/piece")),
                "layouts[0].cutTree", "the leaves name piece \"P1\" 5 times, the placements place it 6 times"},
        BadFile{"LeafPieceNotPlacedInTheLayout", mutate(set("layouts/0/placements/3/piece", QStringLiteral("P1"))),
                "layouts[0].cutTree", "the leaves name piece \"P1\" 6 times, the placements place it 7 times"}),
    [](const auto &row) { return std::string(row.param.name); });

/// Pure red pixels: the error crosses the drawing puts on a cell its piece does not fit.
int errorCrossPixels(void *layout, void *job)
{
    QImage image(642, 450, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // CORLITH_DRAW_ERRORS asks the drawing to mark misfits; drawing itself must still answer 0.
    EXPECT_EQ(PrintElab(&painter, layout, GetLMain(), job, 0, CORLITH_DRAW_ERRORS, 0, 0, 642, 450), 0);
    painter.end();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red);
    return red;
}

void removeLeafPieces(QJsonArray &nodes)
{
    // QJsonObject and QJsonArray are values, so each changed copy is written back.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        QJsonObject node = nodes.at(i).toObject();
        node.remove(QStringLiteral("piece"));
        QJsonArray children = node.value(QStringLiteral("children")).toArray();
        removeLeafPieces(children);
        // Children are put back only when present, so leaves don't gain an empty "children" list.
        if (!children.isEmpty())
            node.insert(QStringLiteral("children"), children);
        nodes[i] = node;
    }
}

// The example lists its first layout's placements in another order than the leaves of its
// cut tree: where the leaves name their pieces, each cell shows its own piece.
TEST_F(JobFileTest, LeavesThatNameTheirPiecesDrawEachCellWithIt)
{
    ASSERT_EQ(load(example("small.json")), 0) << CorlithLastError();
    // The unchanged example draws no error crosses.
    EXPECT_EQ(errorCrossPixels(linkAt(currentJob(), rec::job::FirstLayout), currentJob()), 0);

    QJsonObject top = QJsonDocument::fromJson(testsupport::readAll(example("small.json"))).object();
    QJsonArray layouts = top.value(QStringLiteral("layouts")).toArray();
    QJsonObject first = layouts.at(0).toObject();
    QJsonArray tree = first.value(QStringLiteral("cutTree")).toArray();
    removeLeafPieces(tree);
    first.insert(QStringLiteral("cutTree"), tree);
    // Each level is a copy, so the changes are written back from the inside out.
    layouts[0] = first;
    top.insert(QStringLiteral("layouts"), layouts);
    const QString path = m_dir.filePath(QStringLiteral("unnamed.json"));
    ASSERT_TRUE(testsupport::writeAll(path, QJsonDocument(top).toJson()));
    ASSERT_EQ(load(path), 0) << CorlithLastError();
    // Without the names the leaves take the placements in order, and misfit.
    EXPECT_GT(errorCrossPixels(linkAt(currentJob(), rec::job::FirstLayout), currentJob()), 0);
}

TEST_F(JobFileTest, LeafPiecesSurviveWritingAndReading)
{
    auto job = readJobFile(example("small.json"));
    ASSERT_TRUE(job) << qPrintable(job.error().toString());
    // After reading, a leaf holds its piece as an index into the pieces list.
    ASSERT_EQ(job->layouts[0].cutTree[2].children[4].children[0].piece, 3); // P4
    const QString path = m_dir.filePath(QStringLiteral("again.json"));
    ASSERT_TRUE(writeJobFile(*job, path));
    auto again = readJobFile(path);
    ASSERT_TRUE(again) << qPrintable(again.error().toString());
    EXPECT_EQ(serializeJob(*again), serializeJob(*job));
    EXPECT_EQ(again->layouts[0].cutTree[0].children[1].piece, 2); // P3
}

TEST_F(JobFileTest, AFullDiskLeavesTheOldJobFileWholeAndSaysWhy)
{
    jobgen::JobShape shape;
    shape.pieces = 3;
    const QString path = m_dir.filePath(QStringLiteral("job.json"));
    // A small job is written first; its bytes are kept to compare against.
    ASSERT_TRUE(writeJobFile(jobgen::generateJob(shape), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    // A much larger job than the one already on disk.
    shape.pieces = 300;
    testsupport::FullDisk full;
    // While FullDisk lives, this write must fail.
    const auto written = writeJobFile(jobgen::generateJob(shape), path);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, sys::ErrorCode::WriteFailed);
    EXPECT_TRUE(written.error().message.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << qPrintable(written.error().message);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old file is untouched, so the write doesn't truncate it in place.
    EXPECT_EQ(file.readAll(), old);
}

TEST_F(JobFileTest, MissingFileAndMissingRoot)
{
    ASSERT_EQ(load(example("small.json")), 0);
    void *before = currentJob();
    const QString missing = m_dir.filePath(QStringLiteral("none.json"));
    EXPECT_NE(load(missing), 0);
    // The missing-file message is matched exactly.
    EXPECT_EQ(QString::fromUtf8(CorlithLastError()), missing + QStringLiteral(": the job file does not exist"));
    // A null root and a null path each fail without touching the current job.
    EXPECT_NE(MrReadMATRICOLA(nullptr, example("small.json").toUtf8().constData()), 0);
    EXPECT_NE(MrReadMATRICOLA(GetLMain(), nullptr), 0);
    EXPECT_EQ(currentJob(), before);
}

TEST_F(JobFileTest, OptionFileOverridesJobFields)
{
    const QString jobPath = m_dir.filePath(QStringLiteral("job.json"));
    // The job is copied into the temporary folder so that "OPTION.DAT" there is found beside it.
    ASSERT_TRUE(QFile::copy(example("small.json"), jobPath));
    // With no job loaded, the answer is 0.
    EXPECT_EQ(EditorMATRICOLA(GetLMain(), "OPTION.DAT"), 0); // no job yet
    ASSERT_EQ(load(jobPath), 0);
    EXPECT_EQ(EditorMATRICOLA(GetLMain(), "OPTION.DAT"), 1); // no file: nothing to apply
    EXPECT_EQ(readInt(currentJob(), rec::job::Tool), 1);

    const QString options = m_dir.filePath(QStringLiteral("OPTION.DAT"));
    ASSERT_TRUE(testsupport::writeAll(
        options, R"({"format": "corlith-job-options", "version": 1, "job": {"tool": 3, "description": "Night shift"}})"));
    EXPECT_EQ(EditorMATRICOLA(GetLMain(), "OPTION.DAT"), 1);
    EXPECT_EQ(readInt(currentJob(), rec::job::Tool), 3);
    EXPECT_STREQ(textAt(currentJob(), rec::job::Description), "Night shift");
    // Fields the option file leaves out keep the job's values.
    EXPECT_EQ(readInt(currentJob(), rec::job::OffcutX), 3000);

    ASSERT_TRUE(testsupport::writeAll(
        options, R"({"format": "corlith-job-options", "version": 1, "job": {"tool": 4, "offcutX": -5}})"));
    // A negative offcutX answers -1 and names the field. Tool stays 3, so none of the bad file's
    // fields are applied.
    EXPECT_EQ(EditorMATRICOLA(GetLMain(), options.toUtf8().constData()), -1);
    EXPECT_TRUE(QString::fromUtf8(CorlithLastError()).contains(QStringLiteral("job.offcutX")));
    EXPECT_EQ(readInt(currentJob(), rec::job::Tool), 3);
}

TEST(JobGenerator, PlacementsCutTreesAndCountsAgree)
{
    jobgen::JobShape shape;
    shape.sheetFormats = 4;
    shape.pieces = 300;
    shape.layouts = 60;
    shape.seed = 11;
    const JobData job = jobgen::generateJob(shape);
    ASSERT_EQ(job.layouts.size(), 60u);
    std::vector<std::int64_t> cut(job.pieces.size(), 0);
    for (const LayoutData &l : job.layouts) {
        const SheetData &sheet = job.sheets.at(std::size_t(l.sheet));
        std::int64_t placed = 0, stripWidths = 0, leaves = 0;
        for (const PlacementData &p : l.placements) {
            placed += p.countA * p.countB;
            // Each piece is cut countA × countB × repetitions times in a layout.
            cut.at(std::size_t(p.piece)) += std::int64_t(p.countA) * p.countB * l.repetitions;
        }
        for (const CutNodeData &strip : l.cutTree) {
            // The strips' widths must fit inside the trimmed sheet width, and each strip's rows
            // inside the trimmed height.
            stripWidths += strip.cutPosition;
            std::int64_t heights = 0;
            for (const CutNodeData &row : strip.children) {
                heights += row.cutPosition;
                // Each row is one leaf, so the rows must equal the pieces placed per run. Cuts
                // inside a row stay narrower than its strip.
                leaves += 1;
                for (const CutNodeData &z : row.children)
                    EXPECT_LT(z.cutPosition, strip.cutPosition);
            }
            EXPECT_LE(heights, sheet.dimY - sheet.trimY1 - sheet.trimY2);
        }
        EXPECT_LE(stripWidths, sheet.dimX - sheet.trimX1 - sheet.trimX2);
        EXPECT_EQ(leaves, placed);
    }
    for (std::size_t i = 0; i < job.pieces.size(); ++i) {
        EXPECT_GT(job.pieces[i].required, 0);
        // Each piece is required at least once and cut exactly as often as required.
        EXPECT_EQ(cut[i], job.pieces[i].required) << i;
    }
}

} // namespace
