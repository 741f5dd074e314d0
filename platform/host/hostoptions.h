#pragma once
// Command line of pranzel-host.
#include "platform/system/result.h"

#include <QString>
#include <QStringList>

namespace host {

/// What the host was asked to do. With a PDF file it runs unattended: it opens the
/// report's print dialog, sets the sections and range, and prints to that file.
struct HostOptions {
    QString job;            ///< job file to report
    QString settingsFolder; ///< folder of the product's settings file
    QString library;        ///< path of libpranzel.so (empty: the default place)
    QString pdfFile;        ///< unattended run printing to this file (empty: interactive)
    QString printer;        ///< printer chosen in the unattended run
    QStringList sections;   ///< component names of the section boxes to tick
    QString from;           ///< first layout, as typed in the dialog (empty: leave as shown)
    QString to;             ///< last layout, as typed in the dialog (empty: leave as shown)
    int timeoutSeconds = 300;

    bool unattended() const { return !pdfFile.isEmpty(); }
};

/// The section names the command line accepts, each with the box it ticks.
QStringList sectionNames();

/// Component names of every section box of the print dialog, in dialog order.
QStringList sectionBoxes();

/// Parses the arguments (argv[0] included); an Invalid error with the text to show when
/// they are wrong (for --help, the usage).
sys::Result<HostOptions> parseHostOptions(const QStringList &arguments);

/// The usage text.
QString hostUsage();

} // namespace host
