#include "report/reports/baseqr.h"
#include "report/reports/logging.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_text.h"
#include "platform/data/databaseerror.h"
#include "platform/data/field.h"
#include "platform/system/versioninfo.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>


namespace {

std::function<QDateTime()> &clockSource()
{
    static std::function<QDateTime()> source;
    return source;
}

reporting::Label *label(reporting::Band *band, const char *name, const QString &caption, const QRectF &mm)
{
    auto *control = new reporting::Label(band);
    control->setObjectName(QString::fromLatin1(name));
    control->setCaption(caption);
    control->setGeometry(mm);
    return control;
}

reporting::Shape *shape(reporting::Band *band, const char *name, reporting::Shape::ShapeKind kind, const QRectF &mm)
{
    auto *control = new reporting::Shape(band);
    control->setObjectName(QString::fromLatin1(name));
    control->setShape(kind);
    control->setGeometry(mm);
    return control;
}

QFont arial(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

void TBaseQR::setClock(std::function<QDateTime()> clock)
{
    clockSource() = std::move(clock);
}

TBaseQR::TBaseQR(QObject *parent) : Report(parent)
{
    using reporting::BandType;
    using Kind = reporting::Shape::ShapeKind;
    setObjectName(QStringLiteral("BaseQR"));
    setReportTitle(QStringLiteral("Report XXX"));
    // Arial of 12 pixels at the screen's 96 pixels per inch.
    setFont(arial(9));
    setFirstPageHeader(true);
    setLastPageFooter(true);
    setPrintIfEmpty(true);
    setZoom(120);

    PageHeaderBand = new reporting::Band(BandType::PageHeader, this);
    PageHeaderBand->setObjectName(QStringLiteral("PageHeaderBand"));
    PageHeaderBand->setHeight(24);
    HeaderLab = label(PageHeaderBand, "HeaderLab", QStringLiteral("HeaderLab"), QRectF(90, 1, 100, 5));
    HeaderLab->setAlignment(Qt::AlignRight);
    HeaderLab->setFont(arial(10));
    TitleLab = label(PageHeaderBand, "TitleLab", QStringLiteral("Report XXX"), QRectF(0, 1, 90, 5));
    TitleLab->setFont(arial(10, true));
    ClienteLab = label(PageHeaderBand, "ClienteLab", QStringLiteral("ClienteLab"), QRectF(0, 9, 190, 5));
    ClienteLab->setAlignment(Qt::AlignHCenter);
    VersionLab = label(PageHeaderBand, "VersionLab", QStringLiteral("VersionLab"), QRectF(0, 14, 190, 5));
    VersionLab->setAlignment(Qt::AlignHCenter);
    QRShape3 = shape(PageHeaderBand, "QRShape3", Kind::HorizontalLine, QRectF(0, 7, 190, 1));
    QRShape4 = shape(PageHeaderBand, "QRShape4", Kind::Rectangle, QRectF(0, 21, 190, 2));
    QRShape4->setBrushColor(QColor(0xc0, 0xc0, 0xc0));

    ColumnHeaderBand = new reporting::Band(BandType::ColumnHeader, this);
    ColumnHeaderBand->setObjectName(QStringLiteral("ColumnHeaderBand"));
    ColumnHeaderBand->setHeight(6);
    QRShape1 = shape(ColumnHeaderBand, "QRShape1", Kind::HorizontalLine, QRectF(0, 5, 190, 1));

    DetailBand = new reporting::Band(BandType::Detail, this);
    DetailBand->setObjectName(QStringLiteral("DetailBand"));
    DetailBand->setHeight(6);

    SummaryBand = new reporting::Band(BandType::Summary, this);
    SummaryBand->setObjectName(QStringLiteral("SummaryBand"));
    SummaryBand->setHeight(8);
    QRShape2 = shape(SummaryBand, "QRShape2", Kind::HorizontalLine, QRectF(0, 0, 190, 1));
    RecordCountEdit = label(SummaryBand, "RecordCountEdit", QStringLiteral("RecordCountEdit"), QRectF(90, 2, 100, 5));
    RecordCountEdit->setAlignment(Qt::AlignRight);

    auto bindLabel = [this](reporting::Label *control, void (TBaseQR::*handler)(reporting::Label &, QString &)) {
        control->setOnPrint([this, handler](reporting::Label &sender, QString &value) { (this->*handler)(sender, value); });
    };
    bindLabel(HeaderLab, &TBaseQR::HeaderLabPrint);
    bindLabel(TitleLab, &TBaseQR::LangLabelPrint);
    bindLabel(ClienteLab, &TBaseQR::ClienteLabPrint);
    bindLabel(VersionLab, &TBaseQR::VersionLabPrint);
    bindLabel(RecordCountEdit, &TBaseQR::RecordCountEditPrint);
    setBeforePrint([this](Report &sender, bool &print) { BaseQRBeforePrint(sender, print); });
    setAfterPrint([this](Report &sender) { BaseQRAfterPriontOrPreview(sender); });
    setAfterPreview([this](Report &sender) { BaseQRAfterPriontOrPreview(sender); });
    setNeedData([this](Report &sender, bool &more) { QuickRepNeedData(sender, more); });
    DetailBand->setBeforePrint([this](reporting::Band &sender, bool &print) { DetailBandBeforePrint(sender, print); });
}

void TBaseQR::SetDataSet(data::DataSet *dataSet)
{
    m_source.setDataSet(dataSet);
    setDataSet(dataSet ? &m_source : nullptr);
}

void TBaseQR::SetLinkDataSet(data::DataSet *dataSet, const QString &keyField)
{
    m_linkDataSet = dataSet;
    m_linkKeyField = keyField;
}

void TBaseQR::EnableBandChain(reporting::Band *band, bool enabled)
{
    for (int guard = 0; band && guard < 1000; band = band->childBand(), ++guard)
        band->setEnabled(enabled);
}

void TBaseQR::EnableControlsByTag(int tag, bool enabled)
{
    for (reporting::ReportControl *control : findChildren<reporting::ReportControl *>())
        if (control->tag() == tag)
            control->setEnabled(enabled);
}

void TBaseQR::SetLangFonts()
{
    // Qt draws Unicode text whatever the font's character set, so the language's
    // character set is kept on the report and its controls as the only font change.
    const QString charset = corlith::text([](char *buf, int size) {
        return GetLangCharSetFromIndex(GetDefLangIndex(), buf, size);
    });
    setProperty("FontCharset", charset);
    for (reporting::ReportControl *control : findChildren<reporting::ReportControl *>())
        control->setProperty("FontCharset", charset);
}

void TBaseQR::HeaderLabPrint(reporting::Label &, QString &value)
{
    const QDateTime now = clockSource() ? clockSource()() : QDateTime::currentDateTime();
    const QLocale locale;
    value = QStringLiteral("%1/%2: %3  %4 - %5 %6")
                .arg(Translate(QStringLiteral("Report"), QStringLiteral("Data")),
                     Translate(QStringLiteral("Report"), QStringLiteral("Ora")),
                     locale.toString(now.date(), QLocale::ShortFormat), locale.toString(now.time(), QLocale::LongFormat),
                     Translate(QStringLiteral("Report"), QStringLiteral("Pag.")))
                .arg(pageNumber());
}

void TBaseQR::FooterLabPrint(reporting::Label &, QString &value)
{
    value = QStringLiteral("- %1 -").arg(pageNumber());
}

void TBaseQR::LangLabelPrint(reporting::Label &sender, QString &value)
{
    value = Translate(QStringLiteral("Report"), sender.caption());
}

void TBaseQR::ColumnLabPrint(reporting::Label &sender, QString &value)
{
    value = Translate(QStringLiteral("GLOBAL"), sender.caption());
}

void TBaseQR::ClienteLabPrint(reporting::Label &, QString &value)
{
    value = gIniSetup.Utente;
}

void TBaseQR::VersionLabPrint(reporting::Label &, QString &value)
{
    const QString host = QCoreApplication::applicationFilePath();
    value = GetVersionInfoItem(host, 6) + QStringLiteral(" v. ") + GetVersionInfoItem(host, 2);
}

void TBaseQR::RecordCountEditPrint(reporting::Label &, QString &value)
{
    value = QStringLiteral("%1: %2").arg(Translate(QStringLiteral("Report"), QStringLiteral("Totale"))).arg(m_recordCount);
}

void TBaseQR::BaseQRBeforePrint(reporting::Report &, bool &print)
{
    if (!LoadCustomXml()) {
        print = false;
        return;
    }
    SetLangFonts();
    if (isPreviewing())
        setPreviewPrintEnabled(false);
    m_recordCount = 0;
    if (!m_savedDataSet)
        m_savedDataSet = DataSet();
    if ((m_options & kOptBookmarksOnly) && m_bookmarks)
        SetDataSet(nullptr);
    if (DetailBand)
        DetailBand->setForceNewPage(m_options & kOptNewPagePerRecord);
    m_hasSavedBookmark = false;
    if (m_savedDataSet && m_savedDataSet->isActive()) {
        m_savedBookmark = m_savedDataSet->bookmark();
        m_hasSavedBookmark = true;
    }
}

void TBaseQR::QuickRepNeedData(reporting::Report &, bool &more)
{
    if (m_bookmarks)
        more = m_recordCount < m_bookmarks->size();
}

void TBaseQR::DetailBandBeforePrint(reporting::Band &sender, bool &print)
{
    if ((m_options & kOptBookmarksOnly) && m_bookmarks) {
        if (m_recordCount >= m_bookmarks->size()) {
            EnableBandChain(&sender, false);
            print = false;
            return;
        }
        const data::Bookmark mark = m_bookmarks->at(m_recordCount);
        try {
            if (m_linkDataSet) {
                m_linkDataSet->gotoBookmark(mark);
                if (!m_linkKeyField.isEmpty() && m_savedDataSet)
                    m_savedDataSet->locate(m_linkKeyField, m_linkDataSet->fieldByName(m_linkKeyField).value());
            } else if (m_savedDataSet) {
                m_savedDataSet->gotoBookmark(mark);
            }
        } catch (const data::DatabaseError &error) {
            // A listed record that is gone is left out rather than ending the run.
            qCWarning(lcReports) << objectName() << error.message();
            ++m_recordCount;
            print = false;
            return;
        }
    }
    print = true;
    ++m_recordCount;
}

void TBaseQR::BaseQRAfterPriontOrPreview(reporting::Report &)
{
    if (!isGenerating() && (m_options & kOptBookmarksOnly) && m_bookmarks)
        SetDataSet(m_savedDataSet);
    if (m_savedDataSet && m_hasSavedBookmark) {
        try {
            m_savedDataSet->gotoBookmark(m_savedBookmark);
        } catch (const data::DatabaseError &error) {
            qCWarning(lcReports) << objectName() << error.message();
        }
    }
}
