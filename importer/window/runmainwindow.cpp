// The main window as the start routine hands over to it.
#include "importer/mainwindow.h"

#include "importer/window/frmexc.h"
#include "platform/system/prompt.h"

#include <QApplication>

namespace gridwell {

int runMainWindow(QApplication &app)
{
    frmEXC window;
    sys::setOwnerWindow(&window);
    window.show();
    const int code = app.exec();
    sys::setOwnerWindow(nullptr);
    return code;
}

} // namespace gridwell
