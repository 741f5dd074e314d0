// Stands in for the main window until the window folder provides one.
#include "importer/mainwindow.h"

#include "importer/core/texttable.h"
#include "importer/core/settingsstore.h"

#include <QApplication>
#include <QMainWindow>

namespace gridwell {

int runMainWindow(QApplication &app)
{
    SetLanguage(kNoChangeMarker);
    QMainWindow window;
    window.setObjectName(QStringLiteral("frmEXC"));
    window.setWindowTitle(GetUIText(41));
    window.show();
    return app.exec();
}

} // namespace gridwell
