/*
 * Gives TXBitBtn its translation and registers the eight dialog control classes with the component
 * class registry. std::call_once runs the registration body once per process, even under
 * concurrent calls.
 */
#include "report/base/xcomponents.h"

#include "report/base/language.h"

#include "platform/components/classregistry.h"

#include <mutex>

void TXBitBtn::Translate(const QString &section, const QString &)
{
    if (!text().isEmpty())
        setText(TranslateDef(section, objectName(), text()));
    if (components::TCustomAction *act = action()) {
        // A hint still equal to the action's name counts as untranslated and is looked up under
        // that name plus "_H". A button without an action looks up its own hint text instead.
        if (act->hint() == act->objectName())
            setHint(TranslateDef(section, act->objectName() + QStringLiteral("_H"), act->objectName()));
    } else if (!hint().isEmpty()) {
        setHint(TranslateDef(section, hint(), hint()));
    }
}

void RegisterXComponents()
{
    static std::once_flag once;
    std::call_once(once, [] {
        components::registerClass<TXLabel>();
        components::registerClass<TXGroupBox>();
        components::registerClass<TXCheckBox>();
        components::registerClass<TXComboBox>();
        components::registerClass<TXRadioButton>();
        components::registerClass<TXEdit>();
        components::registerClass<TXdxTabSheet>();
        components::registerClass<TXBitBtn>();
    });
}
