#include "platform/host/scriptedrun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>

#include <cstdio>

namespace host {
namespace {

constexpr int kPollMs = 50;

} // namespace

ScriptedRun::ScriptedRun(HostOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ScriptedRun::poll);
}

void ScriptedRun::start()
{
    // An earlier file would make the chooser ask before overwriting it.
    QFile::remove(m_options.pdfFile);
    m_timer.start();
}

void ScriptedRun::fail(const QString &message, QWidget *dialog)
{
    if (m_error.isEmpty())
        m_error = message;
    std::fprintf(stderr, "pranzel-host: %s\n", qPrintable(message));
    if (auto *modal = qobject_cast<QDialog *>(dialog))
        modal->reject();
    else if (dialog)
        dialog->close();
}

void ScriptedRun::poll()
{
    if (++m_ticks * kPollMs > m_options.timeoutSeconds * 1000) {
        m_timer.stop();
        fail(QStringLiteral("the report did not finish in %1 s").arg(m_options.timeoutSeconds),
             QApplication::activeModalWidget());
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto *chooser = qobject_cast<QFileDialog *>(modal)) {
        if (!m_fileAnswered)
            answerFileChooser(chooser);
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // A message the unattended run cannot answer sensibly: report it and go on.
        std::fprintf(stderr, "pranzel-host: message: %s\n", qPrintable(box->text()));
        box->reject();
        if (!m_pressed)
            m_error = box->text();
        return;
    }
    if (!m_dialog && modal->findChild<QAbstractButton *>(QStringLiteral("PrintBtn"))) {
        m_dialog = modal;
        fillDialog(modal);
    }
}

bool ScriptedRun::fillDialog(QWidget *dialog)
{
    for (const QString &name : sectionBoxes()) {
        auto *box = dialog->findChild<QAbstractButton *>(name);
        if (!box) {
            fail(QStringLiteral("the print dialog has no box %1").arg(name), dialog);
            return false;
        }
        box->setChecked(m_options.sections.contains(name));
    }
    auto setEdit = [&](const char *name, const QString &text) {
        if (text.isEmpty())
            return true;
        auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
        if (!edit) {
            fail(QStringLiteral("the print dialog has no edit %1").arg(QLatin1String(name)), dialog);
            return false;
        }
        edit->setText(text);
        return true;
    };
    if (!setEdit("FromEdit", m_options.from) || !setEdit("ToEdit", m_options.to))
        return false;

    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("PrinterList"));
    if (!printers) {
        fail(QStringLiteral("the print dialog has no printer list"), dialog);
        return false;
    }
    const int index = printers->findText(m_options.printer, Qt::MatchFixedString);
    if (index < 0) {
        fail(QStringLiteral("no printer named %1 in the dialog").arg(m_options.printer), dialog);
        return false;
    }
    printers->setCurrentIndex(index);
    // A user's choice in the list arrives as activation too.
    emit printers->activated(index);

    auto *print = dialog->findChild<QAbstractButton *>(QStringLiteral("PrintBtn"));
    m_pressed = true;
    // Pressed from the event loop, so that this poll returns before the report runs.
    QMetaObject::invokeMethod(print, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
}

bool ScriptedRun::answerFileChooser(QWidget *chooser)
{
    auto *dialog = static_cast<QFileDialog *>(chooser);
    m_fileAnswered = true;
    dialog->selectFile(m_options.pdfFile);
    // As a user would: the chooser's own accept path checks the typed name.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    return true;
}

} // namespace host
