/*
 * Implements the test action's security interface, where a denied action is disabled, and
 * registers both test classes with the component registry.
 */
#include "securitytestform.h"

#include "platform/components/classregistry.h"

bool TSecuredTestAction::QueryInterface(const QUuid &iid, void **out)
{
    // Only the security interface is answered; for any other id out is left untouched.
    if (iid != IXSecurityAction::iid())
        return false;
    *out = static_cast<IXSecurityAction *>(this);
    return true;
}

void TSecuredTestAction::SetDenied(bool denied)
{
    m_denied = denied;
    setEnabled(!denied);
}

void TSecurityTestForm::registerClasses()
{
    components::registerClass<TSecuredTestAction>();
    components::registerClass<TSecurityTestForm>();
}
