#pragma once
// The optimisation print dialog: the sections of the optimisation report, the range of
// layouts, and Print or Preview, each click building both reports afresh.
#include "report/reports/printv3form.h"

#include <QString>

#include <cstdint>
#include <memory>

class TOttimizzaQR;
class TOttimizza1LastraQR;
class QLineEdit;

class TPrintOttimizzaNoDBForm : public TPrintV3Form {
    Q_OBJECT
public:
    explicit TPrintOttimizzaNoDBForm(QWidget *parent = nullptr);
    ~TPrintOttimizzaNoDBForm() override;

    /// Job file path handed in by the export.
    QString job() const { return m_job; }
    void setJob(const QString &job) { m_job = job; }
    int minPage() const { return m_minPage; }
    void setMinPage(int value) { m_minPage = value; }
    int maxPage() const { return m_maxPage; }
    void setMaxPage(int value) { m_maxPage = value; }

    /// Creates both reports and binds them to the job in memory (reading it when needed);
    /// 0, or -1 when the job cannot be read (the message is shown).
    int PrepareReports();
    /// Turns the boxes and the range into both reports' option word and layout range;
    /// 0, or -1 when the range is rejected (the message is shown, the focus moved).
    int ApplyReportOptions();
    /// The option word of the ticked boxes.
    uint32_t CheckedOptions() const;

    /// The reports of the click in progress; null outside a click.
    TOttimizzaQR *ottimizzaQR() const { return m_ottimizza.get(); }
    TOttimizza1LastraQR *ottimizza1LastraQR() const { return m_ottimizza1Lastra.get(); }

public slots:
    void PrintBtnClick(QObject *sender) override;
    void PreviewBtnClick(QObject *sender) override;
    void FromEditExit(QObject *sender);

private:
    enum class Output { Print, Preview };
    void runClick(QObject *sender, Output output);
    bool readRangeEdit(QLineEdit *edit, int fallback, int &value);
    void freeReports();

    QString m_job;
    int m_minPage = 1;
    int m_maxPage = 0;
    std::unique_ptr<TOttimizzaQR> m_ottimizza;
    std::unique_ptr<TOttimizza1LastraQR> m_ottimizza1Lastra;
};
