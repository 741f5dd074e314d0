#pragma once
// The host process's command line (the library runs inside the host program).
#include <QString>
#include <QStringList>

/// Number of parameters after the program path.
int GetParamCount();
/// Parameter i (0 is the program path); empty outside 0..GetParamCount().
QString GetParamStr(int i);
/// The highest index from 0 to GetParamCount whose parameter equals sw exactly
/// (case-sensitive); -1 when none.
int ParamIndex(const QString &sw);
/// Replaces the command line read from /proc/self/cmdline (program path first);
/// an empty list goes back to the process's own. For tests and embedding hosts.
void SetHostCommandLine(const QStringList &arguments);
