/*
 * Applies language-file texts to the captions, hints, titles and shortcuts of the components owned
 * by a form or frame. TranslateForm and TranslateFrame do nothing when SameLangFile accepts the
 * remembered string or no language is loaded. Otherwise they pass each owned component to
 * TranslateComponent with one section and the default-string sentinel. TranslateComponent tries
 * type rules in a fixed order and applies only the first that matches. Each lookup goes through
 * TranslateDef with the current text as default. Frames met inside a form are walked under the
 * form's section.
 */
#include "report/base/formtranslation.h"

#include "report/base/language.h"
#include "report/base/xcomponents.h"

#include "platform/components/actions.h"
#include "platform/components/buttonsandpages.h"
#include "platform/components/component.h"
#include "platform/components/dialogs.h"
#include "platform/components/menus.h"
#include "platform/components/shortcut.h"

using components::inheritsClass;

namespace {

QString captionOf(const QObject *c)
{
    return c->property("Caption").toString();
}

void setCaption(QObject *c, const QString &text)
{
    c->setProperty("Caption", text);
}

// Caption := the lookup by the component's Name, the current caption as default.
void lookUpCaption(QObject *c, const QString &section)
{
    setCaption(c, TranslateDef(section, c->objectName(), captionOf(c)));
}

void lookUpCaptionIfAny(QObject *c, const QString &section)
{
    // Components with an empty caption stay empty instead of receiving a looked-up text.
    if (!captionOf(c).isEmpty())
        lookUpCaption(c, section);
}

void translateToolButton(components::ToolButtonBase *button, const QString &section)
{
    // The hint is looked up only for a button that shows hints and has no action. The text is
    // cleared in every case, so tool buttons end up without a caption.
    if (button->showHint() && !button->action())
        button->setHint(TranslateDef(section, button->objectName(), button->hint()));
    button->setText(QString());
}

void translateAction(components::TCustomAction *action, const QString &section)
{
    const QString name = action->objectName();
    if (!action->caption().isEmpty())
        action->setCaption(TranslateDef(section, name, action->caption()));
    // The hint key is the name plus "_H", and its default is the name itself. An absent entry
    // therefore returns the name, which the next test replaces with the already translated
    // caption.
    action->setHint(TranslateDef(section, name + QStringLiteral("_H"), name));
    if (action->hint() == name)
        action->setHint(action->caption());
    // The shortcut key is the name plus "_S". Only the exact result "?None" leaves the shortcut as
    // it is. "+" and "-" map to the keypad keys, and any other text goes through textToShortCut.
    const QString shortcut = TranslateDef(section, name + QStringLiteral("_S"), QStringLiteral("None"));
    if (shortcut == QLatin1String("?None"))
        return;
    if (shortcut == QLatin1String("+"))
        action->setShortCut(components::keypadPlus);
    else if (shortcut == QLatin1String("-"))
        action->setShortCut(components::keypadMinus);
    else
        action->setShortCut(components::textToShortCut(shortcut));
}

} // namespace

void TranslateComponent(QObject *c, const QString &section, const QString &sentinel)
{
    if (!c)
        return;
    // A component implementing IXLangComponent translates itself with the section and sentinel.
    // None of the later rules are tried for it.
    if (auto *lang = qobject_cast<IXLangComponent *>(c)) {
        lang->Translate(section, sentinel);
    } else if (inheritsClass(c, "TCustomLabel")) {
        // Labels are skipped when their caption is empty or no language file object exists. The
        // raw entry is read with the sentinel as default, and the caption is looked up only when
        // that raw text is non-empty and does not begin with "{".
        if (captionOf(c).isEmpty() || !gLangIniFile)
            return;
        const QString raw = gLangIniFile->ReadLangString(section, c->objectName(), sentinel);
        if (!raw.isEmpty() && !raw.startsWith(QLatin1Char('{')))
            lookUpCaption(c, section);
    } else if (inheritsClass(c, "TButton") || inheritsClass(c, "TGroupBox") || inheritsClass(c, "TPanel")) {
        lookUpCaptionIfAny(c, section);
    } else if (inheritsClass(c, "TCheckBox") || inheritsClass(c, "TTabSheet") || inheritsClass(c, "TRadioButton")) {
        lookUpCaption(c, section);
    } else if (auto *item = qobject_cast<components::TMenuItem *>(c)) {
        // Separator items (caption "-") and items bound to an action keep their caption.
        if (item->caption() != QLatin1String("-") && !item->action())
            lookUpCaption(c, section);
    } else if (inheritsClass(c, "TRadioGroup")) {
        if (captionOf(c) != QLatin1String("-"))
            lookUpCaption(c, section);
    } else if (auto *button = qobject_cast<components::ToolButtonBase *>(c)) {
        translateToolButton(button, section);
    } else if (inheritsClass(c, "TDBCheckBox")) {
        lookUpCaption(c, section);
    } else if (auto *action = qobject_cast<components::TCustomAction *>(c)) {
        translateAction(action, section);
    } else if (auto *dialog = qobject_cast<components::FileDialogBase *>(c)) {
        dialog->setTitle(TranslateDef(section, dialog->objectName(), dialog->title()));
    } else if (inheritsClass(c, "TFrame")) {
        // A local remembered string is passed, so the nested frame is walked under the caller's
        // section and nothing is kept between calls.
        QString fresh;
        TranslateFrame(static_cast<QWidget *>(c), section, fresh);
    }
}

void TranslateForm(QWidget *form, QString &remembered)
{
    if (!form || SameLangFile(remembered) || !LanguageLoaded())
        return;
    // The section is the class name without its first character. The form's caption is looked up
    // with that name as both section and key.
    const QString section = components::className(form).mid(1);
    form->setProperty("Caption", TranslateDef(section, section, form->property("Caption").toString()));
    const QString sentinel = GetLangDefaultStr();
    for (QObject *component : components::ownedComponents(form))
        TranslateComponent(component, section, sentinel);
}

void TranslateFrame(QWidget *frame, const QString &section, QString &remembered)
{
    if (!frame || SameLangFile(remembered) || !LanguageLoaded())
        return;
    const QString used = section.isEmpty() ? components::className(frame).mid(1) : section;
    const QString sentinel = GetLangDefaultStr();
    for (QObject *component : components::ownedComponents(frame))
        TranslateComponent(component, used, sentinel);
}
