/*
 * Base report behaviour behind the form texts: the constructor loads the class's form resource and
 * looks up its named components, then the handlers bound by name from the form fill header and
 * label texts and drive each run. A run starts in BaseQRBeforePrint, which loads custom.xml,
 * remembers the dataset and its position, and detaches the dataset when only listed bookmarks are
 * printed. QuickRepNeedData and DetailBandBeforePrint then step through the bookmark list with the
 * shared record counter. BaseQRAfterPriontOrPreview reattaches the dataset and goes back to the
 * saved position.
 */
#include "report/reports/baseqr.h"
#include "report/reports/localetexts.h"
#include "report/reports/logging.h"
#include "report/reports/qrxoptimization.h"

#include "platform/components/component.h"
#include "platform/components/formloader.h"
#include "platform/components/formresources.h"
#include "platform/reporting/reportclasses.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_text.h"
#include "platform/data/databaseerror.h"
#include "platform/data/field.h"
#include "platform/system/versioninfo.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>


namespace {

// An empty function means the system clock; one function-local static is shared by every report.
std::function<QDateTime()> &clockSource()
{
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

void TBaseQR::setClock(std::function<QDateTime()> clock)
{
    // Passing an empty function goes back to the system clock.
    clockSource() = std::move(clock);
}

TBaseQR::TBaseQR(QObject *parent) : Report(parent)
{
    // The form is loaded before the lookups so the components exist; a name the form lacks leaves
    // its pointer null.
    loadOwnForm(staticMetaObject);
    PageHeaderBand = component<reporting::Band>("PageHeaderBand");
    HeaderLab = component<reporting::Label>("HeaderLab");
    TitleLab = component<reporting::Label>("TitleLab");
    ClienteLab = component<reporting::Label>("ClienteLab");
    VersionLab = component<reporting::Label>("VersionLab");
    QRShape3 = component<reporting::Shape>("QRShape3");
    QRShape4 = component<reporting::Shape>("QRShape4");
    ColumnHeaderBand = component<reporting::Band>("ColumnHeaderBand");
    QRShape1 = component<reporting::Shape>("QRShape1");
    DetailBand = component<reporting::Band>("DetailBand");
    SummaryBand = component<reporting::Band>("SummaryBand");
    QRShape2 = component<reporting::Shape>("QRShape2");
    RecordCountEdit = component<reporting::Label>("RecordCountEdit");
}

void TBaseQR::loadOwnForm(const QMetaObject &meta)
{
    // The classes a report form names, registered once.
    static const bool registered = [] {
        // The static initializer runs this once per process, whichever report is built first.
        reporting::registerReportClasses();
        RegisterOptimizationClasses();
        return true;
    }();
    Q_UNUSED(registered);
    const QString name = components::className(&meta);
    const QByteArray stream = components::findFormResource(name);
    // An empty resource is turned into a NotFound error, so a missing form is reported like a form
    // that fails to read.
    sys::Result<void> loaded = stream.isEmpty()
                                   ? sys::Result<void>(sys::makeError(sys::ErrorCode::NotFound,
                                                                      QStringLiteral("Resource %1 not found").arg(name)))
                                   : components::loadFormStream(this, stream);
    if (!loaded) {
        qCCritical(lcReports).noquote() << loaded.error().toString();
        // Only an error is stored while m_formLoaded still holds success, so the first failure is
        // the one kept.
        if (m_formLoaded)
            m_formLoaded = loaded.error().withContext(QStringLiteral("form %1").arg(name));
    }
}

void TBaseQR::SetDataSet(data::DataSet *dataSet)
{
    // The report reads records through m_source; a null dataset detaches the report from any
    // source.
    m_source.setDataSet(dataSet);
    setDataSet(dataSet ? &m_source : nullptr);
}

void TBaseQR::SetLinkDataSet(data::DataSet *dataSet, const QString &keyField)
{
    // Only stored here; DetailBandBeforePrint moves this dataset to each bookmark and finds the
    // same key in the report's dataset.
    m_linkDataSet = dataSet;
    m_linkKeyField = keyField;
}

void TBaseQR::EnableBandChain(reporting::Band *band, bool enabled)
{
    // At most 1000 bands are visited, so the walk ends even if the child links loop back.
    for (int guard = 0; band && guard < 1000; band = band->childBand(), ++guard)
        band->setEnabled(enabled);
}

void TBaseQR::EnableControlsByTag(int tag, bool enabled)
{
    // findChildren searches recursively, so controls nested in bands are included.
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

void TBaseQR::HeaderLabPrint(QObject *, QString &value)
{
    // With the clock set by setClock, tests get a fixed date and time in the header.
    const QDateTime now = clockSource() ? clockSource()() : QDateTime::currentDateTime();
    // With five arguments filling %1 to %5, the second arg fills %6; for page 3 this gives the
    // translated "Data/Ora: <date>  <time> - Pag. 3".
    value = QStringLiteral("%1/%2: %3  %4 - %5 %6")
                .arg(Translate(QStringLiteral("Report"), QStringLiteral("Data")),
                     Translate(QStringLiteral("Report"), QStringLiteral("Ora")), optreport::shortDateText(now.date()),
                     optreport::longTimeText(now.time()), Translate(QStringLiteral("Report"), QStringLiteral("Pag.")))
                .arg(pageNumber());
}

void TBaseQR::FooterLabPrint(QObject *, QString &value)
{
    value = QStringLiteral("- %1 -").arg(pageNumber());
}

void TBaseQR::LangLabelPrint(QObject *sender, QString &value)
{
    // The caption is the translation key in the "Report" section; a sender that is not a label
    // leaves value unchanged.
    if (auto *label = qobject_cast<reporting::Label *>(sender))
        value = Translate(QStringLiteral("Report"), label->caption());
}

void TBaseQR::ColumnLabPrint(QObject *sender, QString &value)
{
    // Same as LangLabelPrint but the key is looked up in the "GLOBAL" section.
    if (auto *label = qobject_cast<reporting::Label *>(sender))
        value = Translate(QStringLiteral("GLOBAL"), label->caption());
}

void TBaseQR::ClienteLabPrint(QObject *, QString &value)
{
    value = gIniSetup.Utente;
}

void TBaseQR::VersionLabPrint(QObject *, QString &value)
{
    const QString host = QCoreApplication::applicationFilePath();
    // Two items of the host executable's version information, joined by " v. ".
    value = GetVersionInfoItem(host, 6) + QStringLiteral(" v. ") + GetVersionInfoItem(host, 2);
}

void TBaseQR::RecordCountEditPrint(QObject *, QString &value)
{
    // The count includes listed records that were skipped because they could no longer be reached.
    value = QStringLiteral("%1: %2").arg(Translate(QStringLiteral("Report"), QStringLiteral("Totale"))).arg(m_recordCount);
}

void TBaseQR::BaseQRBeforePrint(QObject *, bool &print)
{
    // A custom.xml the reader refuses has already aborted the run, so this band does not print.
    if (!LoadCustomXml()) {
        print = false;
        return;
    }
    SetLangFonts();
    if (isPreviewing())
        setPreviewPrintEnabled(false);
    m_recordCount = 0;
    // Taken only when nothing is saved yet, so a second run after a detach does not save a null
    // dataset.
    if (!m_savedDataSet)
        m_savedDataSet = DataSet();
    // Detaching comes after the save above, so the dataset stays reachable through m_savedDataSet.
    if ((m_options & kOptBookmarksOnly) && m_bookmarks)
        SetDataSet(nullptr);
    if (DetailBand)
        DetailBand->setForceNewPage(m_options & kOptNewPagePerRecord);
    m_hasSavedBookmark = false;
    // The position is remembered so the run can hand the dataset back where the caller left it.
    if (m_savedDataSet && m_savedDataSet->isActive()) {
        m_savedBookmark = m_savedDataSet->bookmark();
        m_hasSavedBookmark = true;
    }
}

void TBaseQR::QuickRepNeedData(QObject *, bool &more)
{
    // With no list, more is left as the caller set it; with 3 bookmarks it stays true for counts
    // 0, 1 and 2 and becomes false at 3.
    if (m_bookmarks)
        more = m_recordCount < m_bookmarks->size();
}

void TBaseQR::RefusePrint(QObject *, bool &print)
{
    print = false;
}

void TBaseQR::DetailBandBeforePrint(QObject *sender, bool &print)
{
    if ((m_options & kOptBookmarksOnly) && m_bookmarks) {
        if (m_recordCount >= m_bookmarks->size()) {
            // Once every bookmark is used, the detail band and its children are switched off so
            // nothing more prints.
            EnableBandChain(qobject_cast<reporting::Band *>(sender), false);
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
            // The counter still advances so the next call takes the next bookmark instead of
            // retrying this one.
            ++m_recordCount;
            print = false;
            return;
        }
    }
    print = true;
    ++m_recordCount;
}

void TBaseQR::BaseQRAfterPriontOrPreview(QObject *)
{
    // While the report is still generating the dataset stays detached.
    if (!isGenerating() && (m_options & kOptBookmarksOnly) && m_bookmarks)
        SetDataSet(m_savedDataSet);
    if (m_savedDataSet && m_hasSavedBookmark) {
        try {
            // A failure to return to the saved position is only logged.
            m_savedDataSet->gotoBookmark(m_savedBookmark);
        } catch (const data::DatabaseError &error) {
            qCWarning(lcReports) << objectName() << error.message();
        }
    }
}
