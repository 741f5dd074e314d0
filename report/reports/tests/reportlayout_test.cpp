// What the pages of every report show on the example job, with the example settings:
// every caption found in the language file, no text cut off, no two texts of a page over
// each other, every text inside its band and inside the page's printable width, and the
// texts of each drawing legible: inside it, apart, and not covered by a later fill.
#include "report/reports/ottimizza1lastraqr.h"
#include "report/reports/ottimizzaqr.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"
#include "platform/corlith/jobfile.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/recordingpainter.h"
#include "report/base/enumtexts.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"
#include "report/base/records.h"
#include "testsupport/testfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QTemporaryDir>

namespace {

// The example settings folder copied, with its unit and language replaced.
class ExampleSettings {
public:
    // The files of the example folder and of its Lingue subfolder are copied one level deep. Unit
    // and language are then swapped by plain text replacement, so an ini without exactly
    // "UMDef=MM" or "Lingua=ITA" keeps its copied values. The MM and ITA cases replace a text with
    // itself.
    ExampleSettings(const QString &unit, const QString &language)
    {
        const QDir source(testsupport::sourcePath(QStringLiteral("examples/settings")));
        // QFile::copy does not create folders, so Lingue must exist before its files are copied
        // into it.
        QDir().mkpath(m_dir.filePath(QStringLiteral("Lingue")));
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), m_dir.filePath(name));
        const QDir languages(source.filePath(QStringLiteral("Lingue")));
        for (const QString &name : languages.entryList(QDir::Files))
            QFile::copy(languages.filePath(name), m_dir.filePath(QStringLiteral("Lingue/") + name));
        const QString ini = m_dir.filePath(QStringLiteral("velmora.ini"));
        QByteArray text = testsupport::readAll(ini);
        text.replace("UMDef=MM", "UMDef=" + unit.toLatin1());
        text.replace("Lingua=ITA", "Lingua=" + language.toLatin1());
        testsupport::writeAll(ini, text);
        // The setup path is given with a trailing separator.
        SetIniPathSETUP((m_dir.path() + QLatin1Char('/')).toUtf8().constData());
        // The language named by the settings, not one an earlier fixture chose.
        SetLangFile("");
        // The settings are read before the language is loaded, because the language file name
        // comes from them through GetLangFile.
        ReadIniSetup(m_dir.filePath(QStringLiteral("velmora.ini")), gIniSetup);
        LoadLanguage(corlith::text([](char *buf, int32_t size) { return GetLangFile(buf, size); }), true);
        CreateEnumLists();
        TranslateEnumLists();
    }
    // Only the language is released here; the copied folder goes when m_dir is destroyed.
    ~ExampleSettings() { FreeLanguage(); }

private:
    QTemporaryDir m_dir;
};

// `name` becomes the suffix of each instantiated test's name; `unit` and `language` replace UMDef
// and Lingua.
struct LayoutCase {
    const char *name;
    const char *unit;
    const char *language;
};

class ReportLayout : public testing::TestWithParam<LayoutCase> {
protected:
    // The settings come first, so the job is read under the case's unit and language. A fatal
    // failure while reading stops the test before its body, so check never runs without a job.
    void SetUp() override
    {
        settings = std::make_unique<ExampleSettings>(QString::fromLatin1(GetParam().unit),
                                                     QString::fromLatin1(GetParam().language));
        const QString path = testsupport::sourcePath(QStringLiteral("examples/jobs/realistic.json"));
        auto data = corlith::readJobFile(path);
        ASSERT_TRUE(data.ok()) << data.error().toString().toStdString();
        job = std::make_unique<corlith::testjobs::ScopedJob>(*data, path);
    }

    // Runs a report over every layout and checks its pages.
    template <typename ReportT>
    void check(ReportT &report, std::int32_t options)
    {
        // Bound as the print dialog binds both reports.
        report.Optimization->SetUseInMemory(true);
        // The cursor is activated only after it is switched to in-memory use, and then placed on
        // the first layout.
        report.Optimization->SetActive(true);
        report.Optimization->SetItem(0);
        report.SetOptions(options);
        // As the print dialog sets them before every run.
        report.EnableControlsByTag(TBaseQR::kTagJobDataSet, false);
        report.EnableControlsByTag(TBaseQR::kTagMachinePark, false);
        report.EnableControlsByTag(TBaseQR::kTagPrinted, true);
        // The layout range is 1-based and inclusive, from the first to the job's last layout, so
        // every layout is printed.
        report.SetFirstLayout(1);
        report.SetLastLayout(JobRec(job->job()).layoutCount());
        const auto result = report.prepare();
        ASSERT_TRUE(result.ok()) << result.error().toString().toStdString();
        ASSERT_FALSE(report.pages().empty());
        const reporting::PageSetup &setup = report.pageSetup();
        // Page setup is in millimetres, so margins are scaled to page units. The right limit is
        // the oriented paper's width minus the right margin.
        const double left = setup.margins.left() * reporting::kUnitsPerMm;
        const double right = (setup.orientedPaper().width() - setup.margins.right()) * reporting::kUnitsPerMm;
        // Half a tenth of a millimetre for rounding; texts that merely touch do not overprint.
        constexpr double kSlack = 0.5;
        for (const reporting::Page &page : report.pages()) {
            std::vector<const reporting::DisplayItem *> texts;
            // Blank texts cannot overprint or be cut off, so only texts with visible characters
            // are checked.
            for (const reporting::DisplayItem &item : page.items)
                if (item.kind == reporting::ItemKind::Text && !item.text.trimmed().isEmpty())
                    texts.push_back(&item);
            for (const reporting::DisplayItem *item : texts) {
                const std::string where = item->component.toStdString() + " \"" + item->text.toStdString() +
                                          "\" on page " + std::to_string(page.number);
                // A text starting with '?' is taken to be a key the language file lacks.
                EXPECT_FALSE(item->text.startsWith(QLatin1Char('?'))) << "missing language key: " << where;
                // Ending with U+2026, the ellipsis, marks a text that was elided to fit.
                EXPECT_FALSE(item->text.endsWith(QChar(0x2026))) << "cut off: " << where;
                EXPECT_GE(item->rect.left(), left - kSlack) << where;
                EXPECT_LE(item->rect.right(), right + kSlack) << where;
                // Texts that no named control produced, or whose control has no band, skip the
                // band check.
                const auto *control = report.template findChild<reporting::ReportControl *>(item->component);
                if (control && control->band()) {
                    // The text's height is added to the control's top. For example, a control at 5
                    // mm with a text 40 units tall reaches 50 + 40 = 90, which must not pass the
                    // band's height in units plus kSlack.
                    const double bottom = control->top() * reporting::kUnitsPerMm + item->rect.height();
                    EXPECT_LE(bottom, control->band()->height() * reporting::kUnitsPerMm + kSlack)
                        << "below its band " << control->band()->objectName().toStdString() << ": " << where;
                }
            }
            // The texts of a drawing (cut sizes, positions) stay inside the drawing's box, clear of
            // each other, and no fill drawn after a text covers it.
            for (const reporting::DisplayItem &item : page.items) {
                if (item.kind != reporting::ItemKind::Drawing || !item.drawing)
                    continue;
                // Text boxes are collected in drawing order, so each fill is checked only against
                // texts drawn before it.
                std::vector<std::pair<QRectF, QString>> drawnTexts;
                for (const reporting::DrawOp &op : item.drawing->ops) {
                    const reporting::DrawState &state = item.drawing->states[size_t(op.state)];
                    const std::string where = item.component.toStdString() + " on page " + std::to_string(page.number);
                    // A filled Rects op holds pairs of corner points. Each pair is normalised and
                    // mapped through the op's state transform into page units, and the bound `i +
                    // 1 < size` ignores an odd trailing point.
                    if (op.kind == reporting::DrawOp::Kind::Rects && state.brush.style() != Qt::NoBrush) {
                        for (qsizetype i = 0; i + 1 < op.points.size(); i += 2) {
                            const QRectF fill = state.transform.mapRect(QRectF(op.points[i], op.points[i + 1]).normalized());
                            for (const auto &[box, text] : drawnTexts) {
                                const QRectF common = fill.intersected(box);
                                EXPECT_FALSE(common.width() > kSlack && common.height() > kSlack)
                                    << "text \"" << text.toStdString() << "\" covered by a later fill in " << where;
                            }
                        }
                        // A fill is not a text, so it is neither boxed nor compared with other
                        // texts.
                        continue;
                    }
                    if (op.kind != reporting::DrawOp::Kind::Text || op.points.isEmpty() || op.text.trimmed().isEmpty())
                        continue;
                    // The metrics come from the recording painter's device, so that measured sizes
                    // match those the drawing was recorded with.
                    const QFontMetricsF metrics(state.font, reporting::RecordingPainter::metricsDevice());
                    // The tight bounding rectangle is relative to the text's baseline origin. It
                    // is moved to the op's first point and then mapped like the fills.
                    const QRectF box = state.transform.mapRect(metrics.tightBoundingRect(op.text).translated(op.points[0]));
                    EXPECT_TRUE(item.rect.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(box))
                        << item.component.toStdString() << " text \"" << op.text.toStdString() << "\" at "
                        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height() << " outside "
                        << item.rect.x() << "," << item.rect.y() << " " << item.rect.width() << "x" << item.rect.height()
                        << " on page " << page.number;
                    for (const auto &[other, text] : drawnTexts) {
                        const QRectF common = other.intersected(box);
                        // An overlap counts only when it exceeds kSlack in both directions, so
                        // texts sharing an edge pass.
                        EXPECT_FALSE(common.width() > kSlack && common.height() > kSlack)
                            << "text \"" << op.text.toStdString() << "\" over \"" << text.toStdString() << "\" in " << where;
                    }
                    // The box is added after the checks, so a text is never compared with itself.
                    drawnTexts.emplace_back(box, op.text);
                }
            }
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    // Every pair of page texts is compared once. For example, rectangles of width
                    // 100 starting at 0 and at 99.8 share 0.2 units of width, which passes.
                    const QRectF common = texts[i]->rect.intersected(texts[j]->rect);
                    EXPECT_FALSE(common.width() > kSlack && common.height() > kSlack)
                        << texts[i]->component.toStdString() << " \"" << texts[i]->text.toStdString() << "\" over "
                        << texts[j]->component.toStdString() << " \"" << texts[j]->text.toStdString() << "\" on page "
                        << page.number;
                }
        }
    }

    // Members are destroyed in reverse order, so the job goes before the settings it was read
    // under.
    std::unique_ptr<ExampleSettings> settings;
    std::unique_ptr<corlith::testjobs::ScopedJob> job;
};

TEST_P(ReportLayout, FullReportWithEverySection)
{
    TOttimizzaQR report;
    check(report, 1 | 8 | 16 | 32 | 64 | 512);
}

TEST_P(ReportLayout, FullReportWithExtraColumns)
{
    TOttimizzaQR report;
    check(report, 1 | 8 | 32 | 64 | 4096 | 131072);
}

TEST_P(ReportLayout, FullReportWithLayoutsTwoPerBand)
{
    TOttimizzaQR report;
    check(report, 8 | 32 | 256);
}

TEST_P(ReportLayout, FullReportWithEveryBoxOfThePrintDialog)
{
    TOttimizzaQR report;
    check(report, 1 | 8 | 16 | 32 | 64 | 256 | 8192);
}

TEST_P(ReportLayout, FullReportWithLayoutsSixPerBand)
{
    TOttimizzaQR report;
    check(report, 8 | 32 | 32768);
}

TEST_P(ReportLayout, OneSheetReport)
{
    TOttimizza1LastraQR report;
    check(report, 32 | 64 | 128 | 512);
}

// Each of the six tests runs once per case, for 36 runs, named by the lambda from each case's
// `name`.
INSTANTIATE_TEST_SUITE_P(ExampleJob, ReportLayout,
                         testing::Values(LayoutCase{"MillimetresItalian", "MM", "ITA"},
                                         LayoutCase{"MillimetresEnglish", "MM", "ENG"},
                                         LayoutCase{"InchesItalian", "INCH", "ITA"},
                                         LayoutCase{"InchesEnglish", "INCH", "ENG"},
                                         LayoutCase{"FractionsItalian", "FRAC", "ITA"},
                                         LayoutCase{"FractionsEnglish", "FRAC", "ENG"}),
                         [](const testing::TestParamInfo<LayoutCase> &row) { return std::string(row.param.name); });

} // namespace
