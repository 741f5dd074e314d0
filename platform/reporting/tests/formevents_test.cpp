// Report forms read from form texts: events bound by name to methods with each event's
// own signature, band links as component references, fonts and colours by parts.
#include "platform/components/formloader.h"
#include "platform/reporting/band.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportclasses.h"
#include "platform/reporting/reportcontrols.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Handlers are Q_INVOKABLE so the form loader can bind them by name, matching each event's own
// signature.
class EventReport : public Report {
    Q_OBJECT
public:
    int records = 0;
    QStringList calls;

    Q_INVOKABLE void ReportBeforePrint(QObject *, bool &print)
    {
        calls << QStringLiteral("report before");
        print = true;
    }
    Q_INVOKABLE void ReportAfterPrint(QObject *) { calls << QStringLiteral("report after"); }
    Q_INVOKABLE void LinesNeedData(QObject *sender, bool &more)
    {
        // Records count up in LinesAfterPrint, so this answers yes three times and then no.
        more = records < 3;
        calls << QStringLiteral("need %1 %2").arg(sender->objectName()).arg(more);
    }
    // AfterPrint gets the printed flag by value; the AfterPrintTakesNoFlagReference case binds a
    // bool& method and must fail.
    Q_INVOKABLE void LinesAfterPrint(QObject *, bool printed)
    {
        if (printed)
            ++records;
    }
    Q_INVOKABLE void HeaderBeforePrint(QObject *sender, bool &print)
    {
        calls << QStringLiteral("header %1").arg(sender->objectName());
        print = true;
    }
    // Bound to HeadMore, so that child band and its 'never' label do not print.
    Q_INVOKABLE void SkipPrint(QObject *, bool &print) { print = false; }
    Q_INVOKABLE void LineTextPrint(QObject *sender, QString &text)
    {
        // Text in: the caption; text out: what prints.
        text = QStringLiteral("%1 %2 of %3").arg(text).arg(records + 1).arg(sender->objectName());
    }
    // Takes bool& where OnPrint needs QString&, so binding OnPrint to it must fail.
    Q_INVOKABLE void WrongSignature(QObject *, bool &) {}
};

// The good form; each bad case below changes one substring of it.
const char *const kForm = R"(object EventReport: EventReport
  BeforePrint = ReportBeforePrint
  AfterPrint = ReportAfterPrint
  object Lines: SubDetail
    Height = 5
    Master = EventReport
    HeaderBand = Head
    FooterBand = Foot
    OnNeedData = LinesNeedData
    AfterPrint = LinesAfterPrint
    object Value: Label
      Caption = 'line'
      Font.Name = 'Arial'
      Font.Size = 7.5
      Font.Style = [fsBold]
      OnPrint = LineTextPrint
    end
  end
  object Head: Band
    BandType = 5
    Height = 6
    BeforePrint = HeaderBeforePrint
    object Title: Label
      Caption = 'Head'
    end
  end
  object HeadMore: ChildBand
    ParentBand = Head
    Height = 4
    BeforePrint = SkipPrint
    object Hidden: Label
      Caption = 'never'
    end
  end
  object Foot: Band
    BandType = 6
    Height = 4
    object Box: Shape
      BrushColor = $00C0A080
    end
  end
end
)";

// All texts of all pages, in page order.
QStringList textsOf(const Report &report)
{
    QStringList texts;
    for (const Page &page : report.pages())
        texts << page.texts();
    return texts;
}

} // namespace

// Checks binding, link resolution and font and colour reading from the form, then a run whose
// texts and calls follow from the handlers above.
TEST(FormEvents, HandlersBoundByNameRunWithTheirOwnArguments)
{
    registerReportClasses();
    EventReport report;
    const auto loaded = components::loadFormText(&report, kForm);
    ASSERT_TRUE(loaded) << loaded.error().toString().toStdString();

    auto *lines = report.findChild<SubDetail *>(QStringLiteral("Lines"));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->master(), &report);
    EXPECT_EQ(lines->headerBand(), report.findChild<Band *>(QStringLiteral("Head")));
    EXPECT_EQ(lines->footerBand(), report.findChild<Band *>(QStringLiteral("Foot")));
    EXPECT_EQ(report.findChild<ChildBand *>(QStringLiteral("HeadMore"))->parentBand(), lines->headerBand());
    const auto *value = report.findChild<Label *>(QStringLiteral("Value"));
    // Setting Font parts on the label turns parentFont off.
    EXPECT_FALSE(value->parentFont());
    EXPECT_EQ(value->font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(value->font().pointSizeF(), 7.5);
    EXPECT_TRUE(value->font().bold());
    // The form colour's low byte is red and the higher ones green and blue, as the expected value
    // shows.
    EXPECT_EQ(report.findChild<Shape *>(QStringLiteral("Box"))->brushColor(), QColor(0x80, 0xA0, 0xC0));

    ASSERT_TRUE(report.prepare().ok());
    // Head comes first as the sub-detail header; HeadMore is vetoed, Foot's shape has no text, and
    // each line gets its record number and sender name from LineTextPrint.
    EXPECT_EQ(textsOf(report), (QStringList{QStringLiteral("Head"), QStringLiteral("line 1 of Value"),
                                            QStringLiteral("line 2 of Value"), QStringLiteral("line 3 of Value")}));
    EXPECT_EQ(report.calls.first(), QStringLiteral("report before"));
    EXPECT_EQ(report.calls.last(), QStringLiteral("report after"));
    EXPECT_TRUE(report.calls.contains(QStringLiteral("header Head")));
    // The fourth need-data call returns false, which arg formats as 0.
    EXPECT_TRUE(report.calls.contains(QStringLiteral("need Lines 0")));
}

struct BadForm {
    const char *name;
    const char *from; ///< replaced in the good form
    const char *to;
    const char *error;
};

class BadReportForms : public testing::TestWithParam<BadForm> {};

TEST_P(BadReportForms, NameTheObjectPropertyAndWhatIsWrong)
{
    registerReportClasses();
    const BadForm &c = GetParam();
    QByteArray text(kForm);
    // Guards against a case passing on an unchanged form because its substring is missing.
    ASSERT_TRUE(text.contains(c.from));
    text.replace(c.from, c.to);
    EventReport report;
    const auto loaded = components::loadFormText(&report, text);
    ASSERT_FALSE(loaded);
    // Each expected message names object and property, then what is wrong.
    EXPECT_TRUE(loaded.error().message.contains(QLatin1String(c.error))) << loaded.error().message.toStdString();
}

// Case names become the test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadReportForms,
    testing::Values(
        BadForm{"MistypedHandler", "OnPrint = LineTextPrint", "OnPrint = LineTxtPrint",
                "Value.OnPrint: Method LineTxtPrint(QObject*,QString&) not found"},
        BadForm{"HandlerOfAnotherSignature", "OnPrint = LineTextPrint", "OnPrint = WrongSignature",
                "Method WrongSignature(QObject*,QString&) not found"},
        BadForm{"AfterPrintTakesNoFlagReference", "AfterPrint = LinesAfterPrint", "AfterPrint = SkipPrint",
                "Lines.AfterPrint: Method SkipPrint(QObject*,bool) not found"},
        BadForm{"UnknownBand", "FooterBand = Foot", "FooterBand = Feet", "Lines.FooterBand: Component Feet not found"},
        BadForm{"LinkToANonBand", "ParentBand = Head", "ParentBand = Title", "HeadMore.ParentBand: Title is no Band"},
        BadForm{"UnknownFontStyle", "[fsBold]", "[fsHeavy]", "Value.Font.Style: Invalid font style fsHeavy"},
        BadForm{"FontSizeNotANumber", "Font.Size = 7.5", "Font.Size = 'big'", "Value.Font.Size: A size in points expected"}),
    [](const testing::TestParamInfo<BadForm> &row) { return std::string(row.param.name); });

#include "formevents_test.moc"
