/*
 * Gives the host's command line as a list with the program path first. It uses the list passed to
 * SetHostCommandLine when that list is not empty, and otherwise the process's own arguments, read
 * once from /proc/self/cmdline. GetParamCount, GetParamStr and ParamIndex all read through
 * arguments(), so a SetHostCommandLine call changes what each of them returns from then on.
 */
#include "platform/system/commandline.h"

#include <QFile>

namespace {

// The list set by SetHostCommandLine; an empty list means the process's own arguments are used.
QStringList &override()
{
    static QStringList list;
    return list;
}

// The host's own command line; read once, since it does not change.
const QStringList &processArguments()
{
    static const QStringList args = [] {
        QStringList list;
        QFile file(QStringLiteral("/proc/self/cmdline"));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            for (const QByteArray &part : bytes.split('\0'))
                list.append(QString::fromLocal8Bit(part));
            // Each argument in /proc/self/cmdline ends with a NUL, so "a\0b\0" splits into "a",
            // "b" and "", and the trailing empty part is dropped.
            if (!list.isEmpty() && list.last().isEmpty() && bytes.endsWith('\0'))
                list.removeLast();
        }
        return list;
    }();
    return args;
}

const QStringList &arguments()
{
    return override().isEmpty() ? processArguments() : override();
}

} // namespace

int GetParamCount()
{
    return qMax<int>(0, int(arguments().size()) - 1);
}

QString GetParamStr(int i)
{
    const QStringList &args = arguments();
    return i >= 0 && i < args.size() ? args[i] : QString();
}

int ParamIndex(const QString &sw)
{
    // Scans from the top down, so the last occurrence wins, and index 0, the program path, is
    // compared too.
    for (int i = GetParamCount(); i >= 0; --i) {
        if (GetParamStr(i) == sw)
            return i;
    }
    return -1;
}

void SetHostCommandLine(const QStringList &arguments)
{
    override() = arguments;
}
