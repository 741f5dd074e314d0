#pragma once
// The translation of a whole form, component by component, from the language file: a
// form is translated once per language file, its section named after its class.
#include <QObject>
#include <QString>
#include <QWidget>

/// Translates form when the language file changed since remembered (which is updated)
/// and a language file is loaded: the title by the section name, then each component
/// owned by the form in ownership order.
void TranslateForm(QWidget *form, QString &remembered);
/// The same walk over the components of a frame; an empty section is the frame's class
/// name without its first character.
void TranslateFrame(QWidget *frame, const QString &section, QString &remembered);
/// Translates one component by the first class rule that matches it.
void TranslateComponent(QObject *component, const QString &section, const QString &sentinel);
