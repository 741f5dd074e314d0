#pragma once
// The host's main window: open a job file and print or preview its report through
// the report library's print dialog, which this window owns.
#include "platform/host/hostoptions.h"
#include "platform/host/pranzellibrary.h"

#include <QLabel>
#include <QMainWindow>

namespace host {

/// Main window of pranzel-host; borrows the loaded library.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(const PranzelLibrary &library, HostOptions options, QWidget *parent = nullptr);

    /// Runs the report of the current job (the print dialog opens modally); gives the export's result.
    int32_t printReport();
    const HostOptions &options() const { return m_options; }

private:
    void openJob();
    void showStatus();

    const PranzelLibrary &m_library;
    HostOptions m_options;
    QLabel *m_status = nullptr;
};

} // namespace host
