#pragma once
// The printers a report can go to: the system's (CUPS) printers in their order, then a
// PDF-file printer that is always there, so printing works on a machine without one.
#include <QList>
#include <QString>
#include <QStringList>

namespace reporting {

/// One printer of the catalogue.
struct PrinterEntry {
    QString name;
    bool pdf = false; ///< the built-in PDF-file printer
};

/// The installed printers and the current one (one catalogue per process).
class PrinterCatalogue {
public:
    /// The process's catalogue, read from the system on first use.
    static PrinterCatalogue &instance();

    /// Reads the system's printers again; the current printer is kept by name.
    void refresh();
    const QList<PrinterEntry> &printers() const { return m_printers; }
    /// The printer names in catalogue order.
    QStringList names() const;
    int count() const { return int(m_printers.size()); }
    /// Index of a printer by exact name, -1 when unknown.
    int indexOf(const QString &name) const;
    /// The current printer: the system default at start, the PDF printer when there is none.
    int currentIndex() const { return m_current; }
    /// Sets the current printer; an index out of range is ignored.
    void setCurrentIndex(int index);
    /// The entry for an index; -1 means the current printer; null when out of range.
    const PrinterEntry *entry(int index) const;

    /// Name of the PDF-file printer.
    static QString pdfPrinterName();

private:
    PrinterCatalogue();
    QList<PrinterEntry> m_printers;
    int m_current = 0;
};

} // namespace reporting
