#pragma once
// Version strings of a program file and the computer name. On Linux the strings come
// from a key=value file beside the program file, named after it with ".version"
// added ("libpranzel.so.version"), written by the build.
#include <QString>
#include <QStringList>

/// The eight version keys in order: CompanyName, FileDescription, FileVersion,
/// InternalName, LegalCopyright, OriginalFilename, ProductName, ProductVersion.
QStringList VersionKeys();
/// Clears list and fills position i with the string of key i (empty when absent;
/// cut to 255 characters); a file without version file leaves the list empty.
void GetVersionInfo(const QString &file, QStringList &list);
/// Entry i (0 to 7) of GetVersionInfo; empty when there is none.
QString GetVersionInfoItem(const QString &file, int i);
/// The version of this build (the project version), e.g. "1.0.0".
QString BuildVersion();
/// The computer's host name.
QString GetComputerNameStr();
