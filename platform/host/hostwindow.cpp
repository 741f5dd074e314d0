/*
 * Main window with Open, Print and Quit actions, shared between the menu and the toolbar, and a
 * central label showing the current job's file name. Opening a job reads it into the report
 * library's memory and records its path only when that read succeeds. Printing passes the recorded
 * path and settings folder to the library's report export and returns the export's result, for the
 * menu and for an unattended caller alike.
 */
#include "platform/host/hostwindow.h"

#include "platform/corlith/corlith_job.h"
#include "platform/system/prompt.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QToolBar>

namespace host {

HostWindow::HostWindow(const PranzelLibrary &library, HostOptions options, QWidget *parent)
    : QMainWindow(parent), m_library(library), m_options(std::move(options))
{
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(QStringLiteral("Cutting optimisation"));
    resize(640, 400);

    auto *open = new QAction(tr("&Open job..."), this);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &HostWindow::openJob);
    auto *print = new QAction(tr("&Print report..."), this);
    print->setShortcut(QKeySequence::Print);
    // Uses a lambda because the action has no use for the result printReport returns.
    connect(print, &QAction::triggered, this, [this] { printReport(); });
    auto *quit = new QAction(tr("&Quit"), this);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(open);
    file->addAction(print);
    file->addSeparator();
    file->addAction(quit);
    QToolBar *tools = addToolBar(tr("Job"));
    tools->addAction(open);
    tools->addAction(print);

    m_status = new QLabel(this);
    m_status->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_status);
    showStatus();
}

void HostWindow::openJob()
{
    // The dialog starts in the folder of the current job.
    const QString path = sys::prompts().openFileName(
        {tr("Open job"), QFileInfo(m_options.job).absolutePath(), {}, tr("Jobs (*.json);;All files (*)"), {}, false});
    if (path.isEmpty())
        return;
    // The job opened is the job in memory, the one the report library prints; a job that
    // cannot be read leaves the previous one in place.
    if (MrReadMATRICOLA(GetLMain(), path.toUtf8().constData()) != 0) {
        sys::showMessage(sys::PromptKind::Warning, windowTitle(),
                         tr("The job %1 could not be read: %2").arg(path, QString::fromUtf8(CorlithLastError())));
        return;
    }
    // Stored only after a successful read, so the status and later prints follow the job in
    // memory.
    m_options.job = path;
    showStatus();
}

int32_t HostWindow::printReport()
{
    // Returns ResultCancel without calling the library when no job is known.
    if (m_options.job.isEmpty()) {
        sys::showMessage(sys::PromptKind::Information, windowTitle(), tr("Open a job first."));
        return ResultCancel;
    }
    const int32_t result = m_library.LanciaReportOttimiz(m_options.job, m_options.settingsFolder);
    // The warning is shown only in interactive runs, so no message box blocks an unattended run;
    // the result is still returned.
    if (result == ResultNoJob && !m_options.unattended())
        sys::showMessage(sys::PromptKind::Warning, windowTitle(), tr("The job %1 could not be read.").arg(m_options.job));
    return result;
}

void HostWindow::showStatus()
{
    m_status->setText(m_options.job.isEmpty() ? tr("No job open.")
                                              : tr("Job: %1").arg(QFileInfo(m_options.job).fileName()));
}

} // namespace host
