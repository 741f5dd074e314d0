#pragma once
// Saved dialog control states in "velmora.ini", and the prefix of this library's form
// layout files.
#include <QString>
#include <QWidget>

class TXelVelmoraIniFile;

/// Saves the checked state of the check boxes and radio buttons and the down state of
/// the speed buttons among form's child controls (recursively through group boxes) into
/// section of the settings folder's "velmora.ini": "TRUE", "FALSE", or "DISABLED" for
/// a disabled control. A failing write throws, as the settings file does.
void SaveControlStates(QWidget *form, const QString &section);
/// The same rules over a group box's child controls, on an open file.
void SaveGroupStates(TXelVelmoraIniFile &file, QWidget *groupBox, const QString &section);
/// Restores what SaveControlStates saved: an absent key keeps the control as it is,
/// "DISABLED" unchecks and disables it.
void LoadControlStates(QWidget *container, const QString &section);

/// The prefix of this library's per-program files ("custom.xml", one file per form):
/// the file-name part of this library's own file when it runs inside another program,
/// empty otherwise.
QString GetProgramPrefix();
/// Where a per-program file lives: the settings folder + prefix + name, never the
/// folder the host happens to run in.
QString GetProgramFilePath(const QString &name);
