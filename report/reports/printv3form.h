#pragma once
// The library's print dialog for one report: printer choice (remembered per dialog in
// "velmora.ini"), printer setup, row selection, page-break option, Print and Preview.
#include "report/access/langform.h"
#include "report/reports/baseqr.h"

#include "platform/data/dataset.h"

#include <QList>
#include <QPointer>

class QComboBox;


/// Print dialog; the optimisation print dialog derives from it.
class TPrintV3Form : public TLangForm {
    Q_OBJECT
public:
    explicit TPrintV3Form(QWidget *parent = nullptr);

    /// Restores the saved control states, binds the report (when given) and shows the
    /// dialog modally; gives the modal result (1 after Print or Preview, 2 on Cancel).
    int Execute(TBaseQR *report, const QList<data::Bookmark> *bookmarks);
    /// Binds a report; the row selection follows whether bookmarks are listed.
    int SetReport(TBaseQR *report, const QList<data::Bookmark> *bookmarks);
    /// Copies printer and options into the report before it prints.
    virtual int ApplyPrintOptions();
    TBaseQR *report() const { return m_report; }

    void InitPrinterList();
    void FillPrinterList(QComboBox *combo);
    void SelectPrinter(const QString &name);
    void EnableButtons(bool enabled);

public slots:
    void FormShow(QObject *sender);
    void FormHide(QObject *sender);
    void PrinterListChange(QObject *sender);
    void SetupBtnClick(QObject *sender);
    virtual void PrintBtnClick(QObject *sender);
    virtual void PreviewBtnClick(QObject *sender);
    void SaveFormPrinter();
    void LoadFormPrinter(QString &name);

protected:
    /// Shows the failure of a print or preview run, if any.
    void reportOutcome(const sys::Result<void> &outcome);
    void hideEvent(QHideEvent *event) override;
    /// A named control of the dialog; null when the form text lacks it.
    template <typename T>
    T *control(const char *name) const { return findChild<T *>(QLatin1String(name)); }
    /// The settings file of the dialog's printer and states.
    static QString velmoraIni();

private:
    QPointer<TBaseQR> m_report;
};
