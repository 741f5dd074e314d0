/*
 * Keeps a process-wide list of printers: the system's print queues followed by one PDF-file entry,
 * plus the index of the current printer. The constructor and refresh fill the list. Lookups go by
 * exact name or by index, and an index out of range is ignored or yields null.
 */
#include "platform/reporting/printercatalogue.h"

#include <QPrinterInfo>

namespace reporting {

PrinterCatalogue &PrinterCatalogue::instance()
{
    static PrinterCatalogue catalogue;
    return catalogue;
}

PrinterCatalogue::PrinterCatalogue()
{
    refresh();
    const QString system = QPrinterInfo::defaultPrinterName();
    const int index = system.isEmpty() ? -1 : indexOf(system);
    // Falls back to the PDF entry when the system has no default or its default is not in the
    // list.
    m_current = index >= 0 ? index : indexOf(pdfPrinterName());
}

QString PrinterCatalogue::pdfPrinterName()
{
    return QStringLiteral("PDF file");
}

void PrinterCatalogue::refresh()
{
    // The current name is saved before the list is cleared, so the selection survives a rescan by
    // name. If that name is gone, the PDF entry, which is always last, becomes current.
    const QString current = m_current >= 0 && m_current < m_printers.size() ? m_printers[m_current].name : QString();
    m_printers.clear();
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        m_printers.append(PrinterEntry{name, false});
    m_printers.append(PrinterEntry{pdfPrinterName(), true});
    const int index = current.isEmpty() ? -1 : indexOf(current);
    m_current = index >= 0 ? index : int(m_printers.size()) - 1;
}

QStringList PrinterCatalogue::names() const
{
    QStringList out;
    for (const PrinterEntry &entry : m_printers)
        out << entry.name;
    return out;
}

int PrinterCatalogue::indexOf(const QString &name) const
{
    for (int i = 0; i < m_printers.size(); ++i)
        if (m_printers[i].name == name)
            return i;
    return -1;
}

void PrinterCatalogue::setCurrentIndex(int index)
{
    if (index >= 0 && index < m_printers.size())
        m_current = index;
}

const PrinterEntry *PrinterCatalogue::entry(int index) const
{
    if (index < 0)
        index = m_current;
    return index >= 0 && index < m_printers.size() ? &m_printers[index] : nullptr;
}

} // namespace reporting
