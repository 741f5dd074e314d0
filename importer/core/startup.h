#pragma once
// The start of Gridwell: the command line and its switches, the two answer files a
// calling program may ask for, the start decision, and the file-system tests.
#include <QString>

namespace gridwell {

inline const QString kIniSwitch = QStringLiteral("/INI=[");
inline const QString kExcelStatusSwitch = QStringLiteral("/EXCELSTATUS=[");
inline const QString kIdentitySwitch = QStringLiteral("/EGOSUM=[");

/// The fixed number by which a calling program recognises this program.
inline constexpr qint32 kIdentityNumber = 0x4C574447;

/// The command line without the program's own path; main() sets it.
void setCommandLine(const QString &commandLine);
/// The command line, trimmed of blanks.
QString CommandLine();

/// The folder of the program; answer files, "Lang.ini" and the default output folder
/// live there. main() sets it; tests point it elsewhere.
void setProgramFolder(const QString &folder);
QString ProgramFolder();

/// The value of a switch: the trimmed text between the literal (first occurrence,
/// case-sensitive) and the next "]"; empty when absent, unclosed or empty.
QString SwitchValue(const QString &literal, const QString &commandLine);

/// Parses the three switches of the command line; a slot holding the no-change
/// marker on entry keeps it, any other gets the value ("" when absent).
void ParseSwitches(QString &ini, QString &egosum, QString &excelStatus);

/// The spreadsheet availability code: 2 attached to a running application, 1 one can
/// be created, 0 neither. Our reader is built in and never running: always 1.
qint32 ExcelStatus();

/// File-entry kinds a FileExists test may also match, on top of plain files.
enum FileAttribute : int { AttributeHidden = 2, AttributeDirectory = 16 };

/// Whether an entry matches path among plain files, plus the kinds of attributes.
/// Only * and ? in the name are wildcards ("[" and "]" are plain characters); a name
/// without them matches as the file system matches it, case included. Empty path: false.
bool FileExists(const QString &path, int attributes = 0);

/// Whether name matches pattern, where * stands for any run and ? for one character;
/// every other character stands for itself, case-sensitively.
bool WildcardMatch(const QString &pattern, const QString &name);

/// Folder test: 1 a folder is there; 0 an empty path, nothing there, or a plain file;
/// -1 the path cannot be looked at (its parent folder is missing).
qint16 FolderState(const QString &path);

/// The answer file for a switch value inside the program folder, or empty when the
/// value would leave the folder.
QString AnswerFilePath(const QString &value);

/// Serve "/EXCELSTATUS=[": writes the 4-byte code; false when not asked or not written.
bool WriteExcelStatusFile();
/// Serve "/EGOSUM=[": writes the 4-byte identity; false when not asked or not written.
bool WriteIdentityFile();

/// What the start routine decided.
enum class StartDecision {
    AnswerWritten,   ///< an answer file was written; end without a window
    ShowMainWindow,  ///< a configuration was named, or no command line at all
    EndWithoutWindow ///< a command line that asks for nothing usable
};

/// Steps of the start routine up to the window: answer files first, then the decision.
StartDecision StartRoutine();

} // namespace gridwell
