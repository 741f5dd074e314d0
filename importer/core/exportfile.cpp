#include "importer/core/exportfile.h"

#include "importer/core/logging.h"
#include "importer/core/profilefile.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/texthelpers.h"
#include "importer/core/texttable.h"
#include "importer/core/valueformat.h"

#include "platform/text/codec.h"
#include "platform/text/safesave.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace gridwell {

using text::toCp1252;

namespace {

// The map entry's leading number rounded half to even, or 0.
qint64 mapPosition(const QString &entry)
{
    const double p = RoundHalfEven(LeadingNumber(entry));
    return std::fabs(p) < 2147483648.0 ? static_cast<qint64>(p) : 0;
}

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

// The most units a line of texts can take: every character doubled, two quotes and
// a separator per column.
qsizetype lineBound(const std::vector<OutputColumn> &plan, const RowTexts &texts)
{
    qsizetype bound = 0;
    for (const OutputColumn &column : plan) {
        bound += 3;
        if (column.kind == OutputColumn::Field && column.field <= texts.size())
            bound += 2 * texts.at(column.field - 1).size();
    }
    return bound;
}

// Whether a number field's text holds what would break the line unquoted.
bool breaksLine(QStringView text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('"') || c == QLatin1Char(';'))
            return true;
    return false;
}

// Writes one line at out, in one pass over each text, and gives the end. The units go
// through encode, so the same pass makes the file's bytes or the line's text; printable
// ASCII is the same in both and skips it. Texts lose their blanks as views (a tab or a
// no-break space is data and stays); inside them CR and LF go out as blanks and quotes
// doubled. Every piece starts and ends with something other than a blank, so the line
// needs no trimming of its own.
template <typename Char, typename Encode>
Char *writeLine(Char *out, const std::vector<OutputColumn> &plan, const RowTexts &texts, Encode encode)
{
    Char *const begin = out;
    for (const OutputColumn &column : plan) {
        if (column.kind == OutputColumn::Zero) {
            *out++ = Char('0');
        } else if (column.kind == OutputColumn::Field && column.field <= texts.size()) {
            const QStringView text = TrimBlanks(texts.at(column.field - 1));
            // A number field holding free text could break the line like a text would.
            const bool needsQuotes = !column.number || breaksLine(text);
            if (needsQuotes)
                *out++ = Char('"');
            for (const QChar qc : text) {
                const char16_t c = qc.unicode();
                if (c >= 0x20 && c < 0x7f && c != u'"') {
                    *out++ = Char(c);
                } else if (c == u'"') {
                    *out++ = Char('"');
                    *out++ = Char('"');
                } else if (c == u'\r' || c == u'\n') {
                    *out++ = Char(' ');
                } else {
                    *out++ = encode(c);
                }
            }
            if (needsQuotes)
                *out++ = Char('"');
        } else {
            *out++ = Char('"');
            *out++ = Char('"');
        }
        *out++ = Char(';');
    }
    // The last ";" is dropped.
    return out == begin ? out : out - 1;
}

} // namespace

QString ExportLine(const ConfigurationState &config, const RowTexts &texts)
{
    const std::vector<OutputColumn> plan = outputPlan(config);
    QString line(lineBound(plan, texts), Qt::Uninitialized);
    QChar *end = writeLine(line.data(), plan, texts, [](char16_t c) { return QChar(c); });
    line.resize(end - line.constData());
    return line;
}

QByteArray ExportFileBytes(const ConfigurationState &config, const std::vector<ExportRow> &rows,
                           const QString &description, int *itemCount)
{
    const QByteArray eol = QByteArrayLiteral("\r\n");
    QByteArray out;
    int count = 0;
    const std::vector<OutputColumn> plan = outputPlan(config);
    const auto ticked = std::count_if(rows.begin(), rows.end(), [](const ExportRow &row) { return row.ticked; });
    bool unusedOk = true;
    const auto encode = [&unusedOk](char16_t c) { return text::toCp1252Byte(c, unusedOk); };
    for (const ExportRow &row : rows) {
        if (!row.ticked)
            continue;
        // Room for the worst case of this line, growing geometrically.
        const qsizetype need = out.size() + lineBound(plan, row.texts) + eol.size();
        if (need > out.capacity())
            out.reserve(std::max<qsizetype>(need, 2 * out.capacity()));
        const qsizetype start = out.size();
        out.resize(need);
        char *end = writeLine(out.data() + start, plan, row.texts, encode);
        *end++ = '\r';
        *end++ = '\n';
        out.resize(end - out.constData());
        // The first line sizes the whole file, so like rows need no further allocation.
        if (++count == 1)
            out.reserve(std::max<qsizetype>(out.capacity(), out.size() * ticked * 5 / 4 + 1024));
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
        return sys::makeError(sys::ErrorCode::Invalid, GetUIText(1040));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))
        || trimmed == QLatin1String("..") || trimmed == QLatin1String(".") || name.contains(QChar(0)))
        return sys::makeError(sys::ErrorCode::Invalid, GetUIText(1041), name);
    return {};
}

sys::Result<void> CheckOutputExtension(const QString &extension)
{
    // The extension comes from the configuration file and is put after the name
    // as it stands: a dot, a slash or a blank in it would change where the file goes.
    const bool plain = !extension.isEmpty()
        && std::all_of(extension.begin(), extension.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!plain)
        return sys::makeError(sys::ErrorCode::Invalid, GetUIText(1042), extension);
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
    if (auto checked = CheckOutputExtension(config.OutputExtension); !checked)
        return checked.error();
    if (FolderState(config.OutputFolder) != 1)
        return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("the output folder is missing"),
                              config.OutputFolder);
    int count = 0;
    const QByteArray bytes = ExportFileBytes(config, rows, description, &count);
    if (count == 0)
        return sys::makeError(sys::ErrorCode::Invalid, QStringLiteral("no ticked row to save"));

    const QString path = ExportFilePath(config, name);
    if (const sys::Result<void> saved = text::saveFile(path, bytes); !saved) {
        qCWarning(lcCore) << "export not saved:" << path << saved.error().toString();
        return sys::makeError(sys::ErrorCode::WriteFailed, QStringLiteral("the export file cannot be saved"),
                              path + QStringLiteral(": ") + saved.error().detail);
    }
    return count;
}

QStringList ListExportFiles(const ConfigurationState &config)
{
    QStringList entries;
    if (!CheckOutputExtension(config.OutputExtension))
        return entries;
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
