/*
 * Implements the library's entry points: start-up creates the application object if needed, the
 * owner window, the prompt service wrapper, settings, language, enum texts and the machine-park
 * module, in that order. The launch functions need a main record with a current job, either
 * already in memory or read from the given job, then run the print dialog with the page range set
 * to the job's layouts. CloseReportLibrary frees the module and restores the owner window and
 * prompt service that start-up replaced.
 */
#include "report/reports/entrypoints.h"

#include "report/reports/hostprompts.h"
#include "report/reports/logging.h"

#include "platform/corlith/corlith_job.h"
#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_text.h"
#include "platform/system/commandline.h"
#include "platform/system/prompt.h"
#include "report/base/enumtexts.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"
#include "report/base/memcheck.h"
#include "report/base/records.h"
#include "report/reports/machinesdm.h"
#include "report/reports/pranzel.h"
#include "report/reports/printottimizzanodbform.h"

#include <QApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QWidget>

#include <memory>


namespace {

// Lives from InitializeReportLibrary to CloseReportLibrary; null outside that span.
std::unique_ptr<TMachinesDM> g_machines;

// The library makes the application object when the host has none.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "pranzel";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

int countLayouts(const JobRec &job)
{
    int count = 0;
    // Counts every layout reachable from the job's first layout.
    forEachRec(job.firstLayout(), "countLayouts", [&](const LayoutRec &) { ++count; });
    return count;
}

} // namespace

TMachinesDM *MachinesDM()
{
    return g_machines.get();
}

int32_t InitializeReportLibrary(uintptr_t parent)
{
    ensureApplication();
    // The parent is a native window id; 0 or an unknown id falls back to the active window.
    QWidget *owner = parent ? QWidget::find(static_cast<WId>(parent)) : nullptr;
    if (!owner)
        owner = QApplication::activeWindow();
    sys::setOwnerWindow(owner);
    // A host that answers prompts itself (an unattended run) is asked first.
    if (!dynamic_cast<HostPrompts *>(&sys::prompts()))
        sys::setPromptService(std::make_unique<HostPrompts>(sys::setPromptService(nullptr)));

    if (const int32_t kind = StartUpMemCheck(); kind > 0) {
        const QString description = QString::fromUtf8(CDescOfMEM(kind));
        sys::showMessage(sys::PromptKind::Error, QApplication::applicationName(),
                         QStringLiteral("INTERNAL MEMORY ERROR:") + description);
        qCCritical(lcReports, "start-up error: %s (help context %d)", qPrintable(GetParamStr(0)), kind * 100);
        // The error is the record kind times 100, so kind 3 returns 300.
        return kind * 100;
    }
    ReadIniSetup(GetSetupPath() + QStringLiteral("velmora.ini"), gIniSetup);
    LoadLanguage(corlith::text([](char *buf, int32_t size) { return GetLangFile(buf, size); }), true);
    // The lists are created before they are translated; both need the language loaded just above.
    CreateEnumLists();
    TranslateEnumLists();
    g_machines = std::make_unique<TMachinesDM>();
    return 0;
}

int32_t LaunchReportForJobInMemory(const QString &job)
{
    const MainRec root = mainRec();
    // Without a main record or a current job no dialog is shown.
    if (!root || !root.currentJob())
        return PRANZEL_NO_JOB;
    ensureApplication();
    auto created = CreateForm<TPrintOttimizzaNoDBForm>(sys::ownerWindow());
    if (!created) {
        qCCritical(lcReports, "%s", qPrintable(created.error().toString()));
        return PRANZEL_INTERNAL_ERROR;
    }
    FormPtr<TPrintOttimizzaNoDBForm> dialog = std::move(*created);
    dialog->setJob(job);
    auto *from = dialog->findChild<QLineEdit *>(QStringLiteral("FromEdit"));
    auto *to = dialog->findChild<QLineEdit *>(QStringLiteral("ToEdit"));
    if (from)
        from->setText(QStringLiteral("1"));
    dialog->setMinPage(1);
    // The page range runs over every layout, e.g. 4 layouts give From 1 and To 4.
    const int layouts = countLayouts(root.currentJob());
    if (to)
        to->setText(QString::number(layouts));
    dialog->setMaxPage(layouts);
    const int result = dialog->Execute(nullptr, nullptr);
    // Pending events are handled before the dialog is destroyed.
    QApplication::processEvents();
    dialog.reset();
    return result == components::mrOk ? PRANZEL_OK : PRANZEL_CANCEL;
}

int32_t LaunchReport(const QString &job, const QString &settingsFolder)
{
    const MainRec root = mainRec();
    // The settings folder is set before the job check, so it applies even when there is no job.
    SetSetupPath(settingsFolder);
    if (!root)
        return PRANZEL_NO_JOB;
    if (const JobRec current = root.currentJob())
        return LaunchReportForJobInMemory(current.filePath());
    if (MrReadMATRICOLA(root.address(), job.toUtf8().constData()) != 0) {
        qCWarning(lcReports, "%s", CorlithLastError());
        return PRANZEL_NO_JOB;
    }
    return LaunchReportForJobInMemory(job);
}

int32_t CloseReportLibrary()
{
    g_machines.reset();
    sys::setOwnerWindow(nullptr);
    // Hands back the service that start-up wrapped, undoing the change made in
    // InitializeReportLibrary.
    if (auto *mine = dynamic_cast<HostPrompts *>(&sys::prompts()))
        sys::setPromptService(mine->takeFallback());
    return 0;
}
