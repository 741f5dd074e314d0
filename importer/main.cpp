// Gridwell's start: answer a calling program's question and end, or show the window.
#include "importer/core/startup.h"
#include "importer/mainwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char **argv)
{
    // The answers come before any window system is touched, so they work without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    gridwell::setCommandLine(arguments.join(QLatin1Char(' ')));
    QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString program = self.exists() ? self.canonicalFilePath() : QString::fromLocal8Bit(argv[0]);
    gridwell::setProgramFolder(QFileInfo(program).absolutePath());

    switch (gridwell::StartRoutine()) {
    case gridwell::StartDecision::AnswerWritten:
    case gridwell::StartDecision::EndWithoutWindow:
        return 0;
    case gridwell::StartDecision::ShowMainWindow:
        break;
    }
    QApplication app(argc, argv);
    return gridwell::runMainWindow(app);
}
