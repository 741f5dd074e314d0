#include "importer/core/exportfile.h"

#include "importer/core/profilefile.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/texthelpers.h"

#include "platform/text/codec.h"
#include "platform/text/safesave.h"

#include <QDir>

#include <cmath>

namespace gridwell {

using text::toCp1252;

namespace {

const QString kEmptyText = QStringLiteral("\"\"");

QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The map entry's leading number rounded half to even, or 0.
qint64 mapPosition(const QString &entry)
{
    const double p = RoundHalfEven(LeadingNumber(entry));
    return std::fabs(p) < 2147483648.0 ? static_cast<qint64>(p) : 0;
}

} // namespace

namespace {

// What each output column takes: a placeholder, or the text of field p and whether
// that field is a number.
struct OutputColumn {
    enum Kind { EmptyText, Zero, Field } kind = EmptyText;
    int field = 0;
    bool number = false;
};

std::vector<OutputColumn> outputPlan(const ConfigurationState &config)
{
    std::vector<OutputColumn> plan;
    const int n = config.FieldsByKey.count();
    for (int m = 1; m <= config.OutFieldsMap.count(); ++m) {
        const QString &entry = *config.OutFieldsMap.at(m);
        OutputColumn column;
        if (entry == SettingsStore::HiddenNumberWord()) {
            column.kind = OutputColumn::Zero;
        } else if (entry != SettingsStore::HiddenTextWord()) {
            const qint64 p = mapPosition(entry);
            if (p >= 1 && p <= n) {
                column.kind = OutputColumn::Field;
                column.field = static_cast<int>(p);
                column.number = (*config.FieldsByKey.at(column.field))->IsANumber();
            }
        }
        plan.push_back(column);
    }
    return plan;
}

QString lineOf(const std::vector<OutputColumn> &plan, const QStringList &texts)
{
    QString line;
    for (const OutputColumn &column : plan) {
        if (column.kind == OutputColumn::Zero) {
            line += QLatin1Char('0');
        } else if (column.kind == OutputColumn::Field && column.field <= texts.size()) {
            const QString text = texts.at(column.field - 1).trimmed();
            // A number field holding free text could break the line like a text would.
            const bool needsQuotes =
                !column.number || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(';'));
            line += needsQuotes ? quoted(text) : text;
        } else {
            line += kEmptyText;
        }
        line += QLatin1Char(';');
    }
    // The last ";" becomes a blank, and the line goes out trimmed.
    if (!line.isEmpty())
        line.chop(1);
    return line.trimmed();
}

} // namespace

QString ExportLine(const ConfigurationState &config, const QStringList &texts)
{
    return lineOf(outputPlan(config), texts);
}

QByteArray ExportFileBytes(const ConfigurationState &config, const std::vector<ExportRow> &rows,
                           const QString &description, int *itemCount)
{
    const QByteArray eol = QByteArrayLiteral("\r\n");
    QByteArray out;
    int count = 0;
    const std::vector<OutputColumn> plan = outputPlan(config);
    for (const ExportRow &row : rows) {
        if (!row.ticked)
            continue;
        out += toCp1252(lineOf(plan, row.texts));
        out += eol;
        ++count;
    }
    if (!config.ExportFormat.isEmpty()) {
        QString oneLine = description;
        oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        out += eol;
        out += "[XNI_GENERAL]" + eol;
        out += "FORMAT=" + toCp1252(config.ExportFormat) + eol;
        out += "DESCRIPTION=" + toCp1252(oneLine) + eol;
        out += "FILE_VERSION=" + toCp1252(config.FileVersion) + eol;
        out += "ITEMS=" + QByteArray::number(count) + eol;
        out += eol;
    }
    if (itemCount)
        *itemCount = count;
    return out;
}

sys::Result<void> CheckExportName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("no file name was given"));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))
        || trimmed == QLatin1String("..") || trimmed == QLatin1String(".") || name.contains(QChar(0)))
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("the file name may not name a folder"), name);
    return {};
}

QString ExportFilePath(const ConfigurationState &config, const QString &name)
{
    QString folder = config.OutputFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder + QLatin1Char('/') + name + QLatin1Char('.') + config.OutputExtension;
}

sys::Result<int> WriteExportFile(const ConfigurationState &config, const std::vector<ExportRow> &rows,
                                 const QString &name, const QString &description)
{
    if (auto checked = CheckExportName(name); !checked)
        return checked.error();
    if (FolderState(config.OutputFolder) != 1)
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("the output folder is missing"),
                              config.OutputFolder);
    int count = 0;
    const QByteArray bytes = ExportFileBytes(config, rows, description, &count);
    if (count == 0)
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("no ticked row to save"));

    const QString path = ExportFilePath(config, name);
    if (const sys::Result<void> saved = text::saveFile(path, bytes); !saved)
        return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("the export file cannot be saved"),
                              path + QStringLiteral(": ") + saved.error().detail);
    return count;
}

QStringList ListExportFiles(const ConfigurationState &config)
{
    QStringList entries;
    QString folder = config.OutputFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir dir(folder);
    const QString suffix = QLatin1Char('.') + config.OutputExtension;
    const QStringList names = dir.entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    for (const QString &f : names) {
        bool truncated = false;
        const QString path = dir.filePath(f);
        const QString format =
            ReadProfileString(QStringLiteral("XNI_GENERAL"), QStringLiteral("FORMAT"), path, QString(), 1024, truncated);
        if (format != config.ExportFormat)
            continue;
        const QString description = ReadProfileString(QStringLiteral("XNI_GENERAL"), QStringLiteral("DESCRIPTION"),
                                                      path, QString(), 1024, truncated);
        const qsizetype cut = f.lastIndexOf(suffix);
        entries.append((cut >= 0 ? f.left(cut) : f) + QStringLiteral("   [ ") + description + QStringLiteral(" ]"));
    }
    return entries;
}

} // namespace gridwell
