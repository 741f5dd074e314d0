// pranzel-host: loads the report library, initialises it with its main window, runs
// the report of a job, and closes the library, in the order the library expects.
#include "platform/corlith/corlith_setup.h"
#include "platform/host/hostwindow.h"
#include "platform/host/scriptedrun.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto parsed = host::parseHostOptions(app.arguments());
    if (!parsed) {
        std::fprintf(stderr, "%s\n", qPrintable(parsed.error().message));
        return 2;
    }
    host::HostOptions options = *parsed;
    if (options.settingsFolder.isEmpty())
        options.settingsFolder = QCoreApplication::applicationDirPath();
    options.settingsFolder = QDir(options.settingsFolder).absolutePath() + QLatin1Char('/');
    // The optimisation program owns the support library's settings folder.
    SetIniPathSETUP(QFile::encodeName(options.settingsFolder).constData());

    host::PranzelLibrary library;
    const QString libraryPath = options.library.isEmpty() ? host::PranzelLibrary::defaultPath() : options.library;
    if (!library.load(libraryPath)) {
        std::fprintf(stderr, "pranzel-host: %s\n", qPrintable(library.errorString()));
        return 3;
    }

    host::HostWindow window(library, options);
    window.show();
    const int32_t started = library.InizializzaReport(static_cast<uintptr_t>(window.winId()), 0);
    if (started != 0) {
        std::fprintf(stderr, "pranzel-host: the report library did not start (result %d)\n", started);
        return 4;
    }

    int status = 0;
    if (options.unattended()) {
        host::ScriptedRun run(options);
        run.start();
        const int32_t result = window.printReport();
        if (result != host::ResultOk || !run.error().isEmpty() || !QFileInfo::exists(options.pdfFile)) {
            // The run answered or refused every question; nothing is left waiting.
            std::fprintf(stderr, "pranzel-host: no report printed (result %d)%s%s\n", result,
                         run.error().isEmpty() ? "" : ": ", qPrintable(run.error()));
            status = 5;
        } else {
            std::printf("report written to %s\n", qPrintable(options.pdfFile));
        }
    } else {
        status = app.exec();
    }
    library.ChiudiReport();
    return status;
}
