/*
 * Runs the print dialog for one bound report. Execute restores the saved control states and binds
 * the report, FormShow fills the printer list and selects the remembered printer, and Print or
 * Preview save that printer, copy the printer index and option bits into the report, run it and
 * close the dialog with an OK result. The printer catalogue singleton's current index is kept in
 * step with the combo box by selection, list change and printer setup. Hiding the dialog saves the
 * control states. The report is held through a QPointer, so a destroyed report reads as null, and
 * each use checks for that.
 */
#include "report/reports/printv3form.h"

#include "platform/components/handlerguard.h"

#include "platform/reporting/printercatalogue.h"
#include "platform/system/prompt.h"
#include "report/base/controlstates.h"
#include "report/base/inisetup.h"
#include "report/base/xelsetup.h"
#include "report/reports/baseqr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

namespace {

// Option bits that ApplyPrintOptions ORs into the report's option word: 256 when SplitCB is
// ticked, 512 when SelRowsRB is chosen, 768 with both.
constexpr uint32_t kSplitBit = 256;
constexpr uint32_t kSelectedRowsBit = 512;

} // namespace

TPrintV3Form::TPrintV3Form(QWidget *parent) : TLangForm(parent)
{
    setOldCreateOrder(false);
}

QString TPrintV3Form::velmoraIni()
{
    // The file name is appended directly to the setup path, with no separator added here.
    return GetSetupPath() + QStringLiteral("velmora.ini");
}

int TPrintV3Form::Execute(TBaseQR *report, const QList<data::Bookmark> *bookmarks)
{
    // States are restored before SetReport, so the row-selection radios that SetReport sets win
    // over any saved choice.
    LoadControlStates(this, objectName());
    if (report)
        SetReport(report, bookmarks);
    return exec();
}

int TPrintV3Form::SetReport(TBaseQR *report, const QList<data::Bookmark> *bookmarks)
{
    m_report = report;
    auto *selected = control<QRadioButton>("SelRowsRB");
    auto *all = control<QRadioButton>("AllRowsRB");
    // One or more bookmarks enable and choose selected rows; a null or empty list chooses all rows
    // and leaves selected rows disabled.
    if (bookmarks && !bookmarks->isEmpty()) {
        if (selected) {
            selected->setEnabled(true);
            selected->setChecked(true);
        }
    } else {
        if (all)
            all->setChecked(true);
        if (selected)
            selected->setEnabled(false);
    }
    // The bookmark pointer is passed on to the report as given, null included.
    if (report)
        report->SetBookmarkList(bookmarks);
    return 0;
}

void TPrintV3Form::FormShow(QObject *)
{
    InitPrinterList();
}

void TPrintV3Form::hideEvent(QHideEvent *event)
{
    TLangForm::hideEvent(event);
    // Saving the boxes may fail (no settings folder): shown, never thrown through Qt.
    components::guarded([this] { FormHide(this); });
}

void TPrintV3Form::FormHide(QObject *)
{
    SaveControlStates(this, objectName());
}

void TPrintV3Form::InitPrinterList()
{
    QString name;
    // The name falls back in three steps, each taken when the previous one is blank after
    // trimming: the name saved for this dialog, the application's current printer, then the name
    // of the catalogue entry returned for -1, when there is one.
    LoadFormPrinter(name);
    if (name.trimmed().isEmpty())
        name = GetCurrentPrinter();
    if (name.trimmed().isEmpty()) {
        const reporting::PrinterEntry *current = reporting::PrinterCatalogue::instance().entry(-1);
        if (current)
            name = current->name;
    }
    if (auto *list = control<QComboBox>("PrinterList")) {
        // The list is filled before selecting, because SelectPrinter searches the combo's items.
        FillPrinterList(list);
        SelectPrinter(name);
    }
}

void TPrintV3Form::FillPrinterList(QComboBox *combo)
{
    // Signals are blocked so the clear and each addItem send no change notification while the list
    // is rebuilt; names are trimmed on the way in.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const QString &printer : reporting::PrinterCatalogue::instance().names())
        combo->addItem(printer.trimmed());
}

void TPrintV3Form::SelectPrinter(const QString &name)
{
    auto *list = control<QComboBox>("PrinterList");
    if (!list || name.isEmpty())
        return;
    // Matching is case-insensitive and by substring, and the first match wins: a saved "laser"
    // selects "Office LASER 2" if it is the first item that contains it. With no match, combo and
    // catalogue stay as they were. Because signals are blocked, the catalogue index has to be set
    // explicitly.
    const QString wanted = name.toUpper();
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).toUpper().contains(wanted)) {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(i);
            reporting::PrinterCatalogue::instance().setCurrentIndex(i);
            return;
        }
    }
}

void TPrintV3Form::PrinterListChange(QObject *)
{
    auto *list = control<QComboBox>("PrinterList");
    // An empty list gives index -1, which is never passed to the catalogue; SetCurrentPrinter also
    // updates the application-wide printer that InitPrinterList falls back to.
    if (!list || list->currentIndex() < 0)
        return;
    reporting::PrinterCatalogue::instance().setCurrentIndex(list->currentIndex());
    SetCurrentPrinter(list->currentText());
}

void TPrintV3Form::SetupBtnClick(QObject *)
{
    auto *list = control<QComboBox>("PrinterList");
    if (!list)
        return;
    auto &catalogue = reporting::PrinterCatalogue::instance();
    // The catalogue follows the combo before its entry is read, so the QPrinter is preset from the
    // printer that is shown.
    catalogue.setCurrentIndex(list->currentIndex());
    const reporting::PrinterEntry *current = catalogue.entry(-1);
    QPrinter printer;
    if (current && current->pdf)
        printer.setOutputFormat(QPrinter::PdfFormat);
    else if (current)
        printer.setPrinterName(current->name);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An accepted dialog maps back into the catalogue: PDF output maps to the catalogue's PDF
    // entry, any other output to the printer's name. A name the catalogue lacks gives -1 and
    // changes nothing.
    const int chosen = printer.outputFormat() == QPrinter::PdfFormat
        ? catalogue.indexOf(reporting::PrinterCatalogue::pdfPrinterName())
        : catalogue.indexOf(printer.printerName());
    if (chosen >= 0) {
        list->setCurrentIndex(chosen);
        catalogue.setCurrentIndex(chosen);
    }
}

void TPrintV3Form::SaveFormPrinter()
{
    // The key lives in a section named after objectName, so each dialog remembers its own printer;
    // LoadFormPrinter reads the same key.
    TXelVelmoraIniFile file(velmoraIni());
    if (auto *list = control<QComboBox>("PrinterList"))
        file.WriteString(objectName(), QStringLiteral("Printer"), list->currentText());
}

void TPrintV3Form::LoadFormPrinter(QString &name)
{
    TXelVelmoraIniFile file(velmoraIni());
    // The incoming name is the default, so a missing key leaves it unchanged.
    name = file.ReadString(objectName(), QStringLiteral("Printer"), name);
}

int TPrintV3Form::ApplyPrintOptions()
{
    // Without a bound report nothing is written, and 0 is still returned.
    if (!m_report)
        return 0;
    // The index comes from the catalogue rather than the combo, so it relies on the handlers above
    // having kept the two in step.
    m_report->printerSettings().printerIndex = reporting::PrinterCatalogue::instance().currentIndex();
    // The word starts at zero and can only become 0, 256, 512 or 768.
    uint32_t options = 0;
    if (auto *split = control<QAbstractButton>("SplitCB"); split && split->isChecked())
        options |= kSplitBit;
    if (auto *rows = control<QAbstractButton>("SelRowsRB"); rows && rows->isChecked())
        options |= kSelectedRowsBit;
    m_report->SetOptions(static_cast<std::int32_t>(options));
    return 0;
}

void TPrintV3Form::reportOutcome(const sys::Result<void> &outcome)
{
    // Success shows nothing; a failure shows its error text in an error box titled like the
    // dialog.
    if (!outcome)
        sys::showMessage(sys::PromptKind::Error, windowTitle(), outcome.error().toString());
}

void TPrintV3Form::EnableButtons(bool enabled)
{
    for (const char *name : {"SetupBtn", "PrintBtn", "PreviewBtn"}) {
        if (auto *button = control<QAbstractButton>(name))
            button->setEnabled(enabled);
    }
}

void TPrintV3Form::PrintBtnClick(QObject *)
{
    // The printer is saved and the options applied before the run, and the dialog closes with OK
    // whether or not printing succeeded.
    SaveFormPrinter();
    ApplyPrintOptions();
    if (m_report)
        reportOutcome(m_report->print());
    setModalResult(components::mrOk);
}

void TPrintV3Form::PreviewBtnClick(QObject *)
{
    SaveFormPrinter();
    ApplyPrintOptions();
    // The buttons stay disabled while the preview runs; the guard's destructor enables them again
    // on every exit from this function, an exception included.
    EnableButtons(false);
    struct Reenable {
        TPrintV3Form *form;
        ~Reenable() { form->EnableButtons(true); }
    } reenable{this};
    if (m_report)
        reportOutcome(m_report->preview());
    QApplication::processEvents();
    setModalResult(components::mrOk);
}
