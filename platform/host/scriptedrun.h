#pragma once
// Runs the report library's print dialog unattended: finds its controls by their
// component names when it is shown, sets them and presses Print; the library's
// questions and its file chooser are answered through its prompt service, never by
// driving a dialog's widgets.
#include "platform/host/hostoptions.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace host {

/// Answers the library's prompts in an unattended run (called by name, see HostPrompts
/// of the library): the PDF printer's file is the --pdf file; any message ends the run.
class UnattendedPrompts : public QObject {
    Q_OBJECT
public:
    explicit UnattendedPrompts(QString pdfFile, QObject *parent = nullptr);

    Q_INVOKABLE int message(int kind, const QString &title, const QString &text, int buttons, int defaultButton);
    Q_INVOKABLE QString saveFileName(const QString &title, const QString &folder, const QString &fileName,
                                     const QString &filter);
    Q_INVOKABLE QString openFileName(const QString &title, const QString &folder, const QString &fileName,
                                     const QString &filter);

    /// The first message shown, or what else went wrong; empty when nothing did.
    QString error() const { return m_error; }
    /// Whether the file was asked for and answered.
    bool fileAnswered() const { return m_fileAnswered; }

signals:
    /// A question the run cannot answer came up: the dialog is to be closed.
    void failed();

private:
    QString m_pdfFile;
    QString m_error;
    bool m_fileAnswered = false;
};

/// Watches for the library's print dialog while an export runs and fills it in.
class ScriptedRun : public QObject {
    Q_OBJECT
public:
    explicit ScriptedRun(HostOptions options, QObject *parent = nullptr);
    ~ScriptedRun() override;

    /// Starts watching and answering; call before the export that opens the dialog.
    void start();
    /// True once Print was pressed in the dialog.
    bool pressedPrint() const { return m_pressed; }
    /// What went wrong, empty when nothing did.
    QString error() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillDialog(QWidget *dialog);
    void fail(const QString &message);
    void closeDialog();

    HostOptions m_options;
    UnattendedPrompts m_prompts;
    QTimer m_timeout;
    QPointer<QWidget> m_dialog;
    bool m_pressed = false;
    QString m_error;
};

} // namespace host
