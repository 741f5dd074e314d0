// The classes of this layer that form texts may name.
#include "platform/components/actions.h"
#include "platform/components/buttonsandpages.h"
#include "platform/components/classregistry.h"
#include "platform/components/dialogs.h"
#include "platform/components/forms.h"
#include "platform/components/menus.h"
#include "platform/components/standardcontrols.h"

namespace components {

// Makes each class creatable through the class registry under its own class name, which is the
// name form texts use. The lookup by name is exact: the tests find nothing for "tlabel".
void registerStandardClasses()
{
    registerClass<TForm>();
    registerClass<TFrame>();
    registerClass<TLabel>();
    registerClass<TButton>();
    registerClass<TBitBtn>();
    registerClass<TCheckBox>();
    registerClass<TDBCheckBox>();
    registerClass<TRadioButton>();
    registerClass<TGroupBox>();
    registerClass<TRadioGroup>();
    registerClass<TPanel>();
    registerClass<TEdit>();
    registerClass<TComboBox>();
    registerClass<TSpeedButton>();
    registerClass<TToolButton>();
    registerClass<TTabSheet>();
    registerClass<TPageControl>();
    registerClass<TAction>();
    registerClass<TActionList>();
    // A menu item is registered like any other class, so nested items in a form text can be
    // created by name.
    registerClass<TMenuItem>();
    registerClass<TMainMenu>();
    registerClass<TPopupMenu>();
    registerClass<TOpenDialog>();
    registerClass<TSaveDialog>();
}

} // namespace components
