/*
 * Maps the command line's section names to the print dialog's box names and turns the program's
 * arguments into HostOptions. Arguments are read in one pass, and each flag that takes a value
 * consumes the argument after it. The requested sections are resolved only after every argument is
 * read, so --sections may come anywhere. Unattended runs must name a job, and their PDF path is
 * made absolute against the folder current at parse time.
 */
#include "platform/host/hostoptions.h"

#include <QDir>

#include <utility>

namespace host {
namespace {

// Section names of the command line and the print dialog's boxes they tick.
const std::pair<const char *, const char *> kSections[] = {
    {"summary", "StRiepIniChk"},
    {"sheets", "StLasUsedChk"},
    {"pieces", "StRiepPzChk"},
    {"plans", "StRiepCutPlanChk"},
    {"layouts", "StLasChk"},
    {"layoutpieces", "StSFPiecesChk"},
    {"twoperpage", "StSheetFullChk"},
};

} // namespace

// Walks kSections in order, so entry i here pairs with entry i of sectionBoxes().
QStringList sectionNames()
{
    QStringList names;
    for (const auto &[name, box] : kSections)
        names << QString::fromLatin1(name);
    return names;
}

QStringList sectionBoxes()
{
    QStringList boxes;
    for (const auto &[name, box] : kSections)
        boxes << QString::fromLatin1(box);
    return boxes;
}

QString hostUsage()
{
    // %1 becomes the accepted names, joined by ", ".
    return QStringLiteral(
        "usage: pranzel-host [--job FILE] [--settings FOLDER] [--library PATH]\n"
        "                    [--pdf FILE [--sections LIST] [--from N] [--to N] [--printer NAME]]\n"
        "  --pdf FILE       print the job's report to FILE unattended, then quit\n"
        "  --sections LIST  comma-separated: all, %1\n"
        "  --from, --to     range of layouts typed into the print dialog\n"
        "  --printer NAME   printer to choose in the dialog (default \"PDF file\")\n")
        .arg(sectionNames().join(QStringLiteral(", ")));
}

sys::Result<HostOptions> parseHostOptions(const QStringList &arguments)
{
    // Every refusal, --help included, comes back as an Invalid error that carries the text to
    // show.
    auto invalid = [](const QString &text) { return sys::makeError(sys::ErrorCode::Invalid, text); };
    QString failure;
    HostOptions options;
    options.printer = QStringLiteral("PDF file");
    // With no --sections argument, "all" ticks every box.
    QString sections = QStringLiteral("all");
    // Starts at 1 to skip argv[0].
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Takes the next argument as the value by advancing i, whatever it looks like: in "--job
        // --pdf", "--pdf" becomes the job. A flag given last has no value and fails.
        auto value = [&](QString &target) {
            if (i + 1 >= arguments.size()) {
                failure = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            target = arguments[++i];
            return true;
        };
        bool ok = true;
        // A repeated flag overwrites the earlier value.
        if (arg == QLatin1String("--job"))
            ok = value(options.job);
        else if (arg == QLatin1String("--settings"))
            ok = value(options.settingsFolder);
        else if (arg == QLatin1String("--library"))
            ok = value(options.library);
        else if (arg == QLatin1String("--pdf"))
            ok = value(options.pdfFile);
        else if (arg == QLatin1String("--printer"))
            ok = value(options.printer);
        else if (arg == QLatin1String("--sections"))
            ok = value(sections);
        else if (arg == QLatin1String("--from"))
            ok = value(options.from);
        else if (arg == QLatin1String("--to"))
            ok = value(options.to);
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            return invalid(hostUsage());
        } else {
            return invalid(QStringLiteral("unknown argument %1\n%2").arg(arg, hostUsage()));
        }
        if (!ok)
            return invalid(failure);
    }
    // Empty pieces are skipped, so "pieces,,plans" names two sections.
    for (const QString &name : sections.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Names match case-insensitively and ignore surrounding blanks.
        const QString wanted = name.trimmed().toLower();
        bool known = false;
        for (const auto &[section, box] : kSections) {
            // "all" matches every entry. Boxes are added in the order the names are given.
            if (wanted == QLatin1String("all") || wanted == QLatin1String(section)) {
                // Avoids duplicates: "all,pieces" still lists each of the seven boxes once.
                if (!options.sections.contains(QLatin1String(box)))
                    options.sections << QString::fromLatin1(box);
                known = true;
            }
        }
        if (!known) {
            // Reports the name as it was typed, before trimming.
            return invalid(QStringLiteral("unknown section %1\n%2").arg(name, hostUsage()));
        }
    }
    // Only checked for unattended runs; an interactive run may start with no job.
    if (options.unattended() && options.job.isEmpty()) {
        return invalid(QStringLiteral("--pdf needs --job"));
    }
    if (!options.pdfFile.isEmpty())
        options.pdfFile = QDir::current().absoluteFilePath(options.pdfFile);
    return options;
}

} // namespace host
