#pragma once
// Drives the report library's print dialog as a user would: finds its controls by
// their component names, sets them, presses Print and answers the file chooser.
#include "platform/host/hostoptions.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace host {

/// Watches for the library's modal windows while an export runs and answers them.
class ScriptedRun : public QObject {
    Q_OBJECT
public:
    explicit ScriptedRun(HostOptions options, QObject *parent = nullptr);

    /// Starts watching; call before the export that opens the dialog.
    void start();
    /// True once Print was pressed in the dialog.
    bool pressedPrint() const { return m_pressed; }
    /// What went wrong, empty when nothing did.
    QString error() const { return m_error; }

private:
    void poll();
    bool fillDialog(QWidget *dialog);
    bool answerFileChooser(QWidget *chooser);
    void fail(const QString &message, QWidget *dialog);

    HostOptions m_options;
    QTimer m_timer;
    QPointer<QWidget> m_dialog;
    bool m_pressed = false;
    bool m_fileAnswered = false;
    int m_ticks = 0;
    QString m_error;
};

} // namespace host
