#pragma once
// The hand-over from the start routine to the main window.
class QApplication;

namespace gridwell {

/// Creates the main window frmEXC, shows it and runs until it closes; gives the
/// program's exit code (importer/window).
int runMainWindow(QApplication &app);

} // namespace gridwell
