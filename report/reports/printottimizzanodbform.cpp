/*
 * Runs the print dialog of the optimisation report for a job held in memory or read from a job
 * file. A Print or Preview click checks that the chosen sections can print, disables the button,
 * creates both report objects, attaches the job, applies the section options and the layout range,
 * then prints or previews. ClickGuard then frees the reports and re-enables the button. m_maxPage
 * and m_minPage bound the layout range, and a maximum below 1 means the job has no layouts.
 */
#include "report/reports/printottimizzanodbform.h"

#include "platform/corlith/corlith_job.h"
#include "platform/reporting/printercatalogue.h"
#include "platform/system/prompt.h"
#include "report/base/flags.h"
#include "report/base/language.h"
#include "report/base/messages.h"
#include "report/base/records.h"
#include "report/reports/entrypoints.h"
#include "report/reports/machinesdm.h"
#include "report/reports/optimization.h"
#include "report/reports/ottimizza1lastraqr.h"
#include "report/reports/ottimizzaqr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPageSize>

#include <limits>
#include <utility>

namespace {

// The section boxes and the option bit each one sets.
const std::pair<const char *, uint32_t> kSectionBits[] = {
    {"StRiepIniChk", 8},   {"StLasUsedChk", 8192}, {"StRiepPzChk", 1},     {"StRiepCutPlanChk", 16},
    {"StLasChk", 32},      {"StSFPiecesChk", 64},  {"StSheetFullChk", 256},
};

constexpr int kMsgOpenFileErr = 50;
constexpr int kMsgInputErr = 2;
// The one-sheet report is previewed only when HasFlags finds these bits in its options.
constexpr std::int32_t kOneSheetPreviewBits = 32 | 128;
// What a job without layouts can still print: summary and formats, pieces, the plans list.
constexpr uint32_t kPrintableWithoutLayouts = 8 | 1 | 16;
// The sections built from the layouts, cleared from the options when the job has none.
constexpr uint32_t kLayoutBits = 32 | 64 | 256;

// Surrounding blanks are trimmed first: " 12 " gives 12, while empty or non-numeric text gives
// nullopt.
std::optional<int> toInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Enables the clicked button again and frees the reports of the click, on every path.
struct ClickGuard {
    QWidget *button;
    std::function<void()> free;
    // Runs on every return after the guard is built; it frees the reports first, then re-enables
    // the button.
    ~ClickGuard()
    {
        free();
        if (button)
            button->setEnabled(true);
    }
};

} // namespace

TPrintOttimizzaNoDBForm::TPrintOttimizzaNoDBForm(QWidget *parent) : TPrintV3Form(parent) {}

TPrintOttimizzaNoDBForm::~TPrintOttimizzaNoDBForm()
{
    freeReports();
}

void TPrintOttimizzaNoDBForm::freeReports()
{
    m_ottimizza.reset();
    m_ottimizza1Lastra.reset();
}

uint32_t TPrintOttimizzaNoDBForm::CheckedOptions() const
{
    uint32_t options = 0;
    // A box that cannot be found adds no bit.
    for (const auto &[name, bit] : kSectionBits) {
        if (auto *box = control<QAbstractButton>(name); box && box->isChecked())
            options |= bit;
    }
    return options;
}

void TPrintOttimizzaNoDBForm::PrintBtnClick(QObject *sender)
{
    runClick(sender, Output::Print);
}

void TPrintOttimizzaNoDBForm::PreviewBtnClick(QObject *sender)
{
    runClick(sender, Output::Preview);
}

void TPrintOttimizzaNoDBForm::runClick(QObject *sender, Output output)
{
    auto *button = qobject_cast<QWidget *>(sender);
    // This check comes before the button is disabled and the guard is built, so the message leaves
    // the form as it was.
    if (m_maxPage < 1 && !(CheckedOptions() & kPrintableWithoutLayouts)) {
        // Only layout sections chosen for a job without layouts; say so instead of trapping the user.
        sys::showMessage(sys::PromptKind::Information, windowTitle(),
                         TranslateDef(objectName(), QStringLiteral("NothingToPrint"),
                                      QStringLiteral("The job has no cutting plans: there is nothing to print.")));
        return;
    }
    if (button)
        button->setEnabled(false);
    // Every early return below frees both reports and re-enables the button; the reports exist
    // only for the length of one click.
    ClickGuard guard{button, [this] { freeReports(); }};
    if (PrepareReports() != 0)
        return;
    if (ApplyReportOptions() != 0)
        return;
    if (output == Output::Print) {
        reportOutcome(m_ottimizza->print());
    } else {
        reportOutcome(m_ottimizza->preview());
        // Lets the first preview be shown before the second report is prepared.
        QApplication::processEvents();
        if (HasFlags(m_ottimizza1Lastra->Options(), kOneSheetPreviewBits)) {
            reportOutcome(m_ottimizza1Lastra->preview());
            QApplication::processEvents();
        }
    }
    // Reached only when preparation and options succeeded; an output failure is passed to
    // reportOutcome and still closes the form with OK.
    setModalResult(components::mrOk);
}

int TPrintOttimizzaNoDBForm::PrepareReports()
{
    m_ottimizza = std::make_unique<TOttimizzaQR>();
    m_ottimizza1Lastra = std::make_unique<TOttimizza1LastraQR>();
    m_ottimizza->SetMachinesDM(MachinesDM());
    if (TMachinesDM *machines = MachinesDM()) {
        machines->ParcoMemTable()->open();
        // The machine park table is opened and positioned on a fixed park key before the reports
        // read it.
        machines->LocateParco(QStringLiteral("VEDOVUVAD"));
    }
    const MainRec root = mainRec();
    if (!root) {
        ShowMsgError(-1, kMsgOpenFileErr);
        return -1;
    }
    // A job not yet in memory is read from m_job as UTF-8; only a newly read job pushes the
    // machine flags and gets the job options applied.
    if (!root.currentJob()) {
        if (MrReadMATRICOLA(root.address(), m_job.toUtf8().constData()) != 0) {
            ShowMsgError(-1, kMsgOpenFileErr);
            return -1;
        }
        if (TMachinesDM *machines = MachinesDM())
            machines->PushMachineFlags();
        ApplyJobOptions(root);
    }
    // Both reports get the same setup: in-memory use, the current job as result, active, item 0
    // selected.
    for (TBaseQR *report : {static_cast<TBaseQR *>(m_ottimizza.get()), static_cast<TBaseQR *>(m_ottimizza1Lastra.get())}) {
        TOptimization *optimization = report == m_ottimizza.get() ? m_ottimizza->Optimization
                                                                   : m_ottimizza1Lastra->Optimization;
        optimization->SetUseInMemory(true);
        optimization->AssignResult(root.currentJob());
        optimization->SetActive(true);
        optimization->SetItem(0);
    }
    return 0;
}

bool TPrintOttimizzaNoDBForm::readRangeEdit(QLineEdit *edit, int fallback, int &value)
{
    auto *layouts = control<QAbstractButton>("StLasChk");
    // Without layouts there is no range to read.
    if (!edit || edit->text().isEmpty() || !layouts || !layouts->isChecked() || m_maxPage < 1) {
        value = fallback;
        return true;
    }
    const std::optional<int> typed = toInteger(edit->text());
    if (!typed) {
        ShowMsgError(kMsgInputErr, -1);
        edit->setFocus();
        return false;
    }
    value = *typed;
    return true;
}

int TPrintOttimizzaNoDBForm::ApplyReportOptions()
{
    // A job without layouts prints its other sections only.
    const uint32_t options = m_maxPage < 1 ? CheckedOptions() & ~kLayoutBits : CheckedOptions();
    auto *fromEdit = control<QLineEdit>("FromEdit");
    int from = 1;
    int to = std::numeric_limits<int>::max();
    // The To edit's fallback is to itself, so empty edits give the range 1 to INT_MAX.
    if (!readRangeEdit(fromEdit, 1, from) || !readRangeEdit(control<QLineEdit>("ToEdit"), to, to))
        return -1;
    // An inverted range or a bound below 1 puts the focus back on the From edit and stops the
    // click.
    if (to < from || from < 1 || to < 1) {
        ShowMsgError(kMsgInputErr, -1);
        if (fromEdit)
            fromEdit->setFocus();
        return -1;
    }
    const int printer = reporting::PrinterCatalogue::instance().currentIndex();
    for (TBaseQR *report : {static_cast<TBaseQR *>(m_ottimizza.get()), static_cast<TBaseQR *>(m_ottimizza1Lastra.get())}) {
        // By tag, job-dataset and machine-park controls are hidden and the printed controls shown
        // on both reports.
        report->EnableControlsByTag(TBaseQR::kTagJobDataSet, false);
        report->EnableControlsByTag(TBaseQR::kTagMachinePark, false);
        report->EnableControlsByTag(TBaseQR::kTagPrinted, true);
        report->printerSettings().printerIndex = printer;
        report->printerSettings().paperSize = QPageSize::A4;
        // The page size follows the A4 paper setting, in millimetres.
        report->pageSetup().paper = QPageSize(report->printerSettings().paperSize).size(QPageSize::Millimeter);
        report->SetOptions(static_cast<std::int32_t>(options));
    }
    m_ottimizza->SetFirstLayout(from);
    m_ottimizza->SetLastLayout(to);
    m_ottimizza1Lastra->SetFirstLayout(from);
    m_ottimizza1Lastra->SetLastLayout(to);
    return 0;
}

void TPrintOttimizzaNoDBForm::FromEditExit(QObject *sender)
{
    auto *edit = qobject_cast<QLineEdit *>(sender);
    // Does nothing for a job without layouts. Otherwise the edit that was left must hold a number
    // within m_minPage..m_maxPage, the other edit must hold a number too, and To must not be below
    // From.
    if (!edit || m_maxPage < 1)
        return;
    const std::optional<int> from = toInteger(control<QLineEdit>("FromEdit")->text());
    const std::optional<int> to = toInteger(control<QLineEdit>("ToEdit")->text());
    bool reject = false;
    if (edit->objectName() == QLatin1String("FromEdit"))
        reject = !from || *from > m_maxPage || *from < m_minPage || (to && *to < *from) || !to;
    else
        reject = !to || *to > m_maxPage || *to < m_minPage || (from && *to < *from) || !from;
    if (reject)
        ShowInputError(edit);
}
