#pragma once
// What a secured action of a form offers the security manager. No class of the library
// implements it: the application's actions that are to be secured do.
#include "platform/data/basicinterface.h"

#include <QUuid>

/// A secured action of a form.
class IXSecurityAction : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{E0946D39-0F8B-494A-A384-DA87C5D2F882}")); }
    /// 1: true when the action takes part in security.
    virtual bool GetEnableSecurity() = 0;
    /// 2: true once the action was denied to the current user.
    virtual bool GetDenied() = 0;
    /// 3: denies the action to the current user (true) or allows it again (false).
    virtual void SetDenied(bool denied) = 0;
};
