#pragma once
// A form with secured actions, as an application's form would have them, for the tests of
// users and rights.
#include "report/access/securityaction.h"
#include "report/access/xform.h"

#include "platform/components/actions.h"

/// An action that takes part in security: denied, it is disabled.
class TSecuredTestAction : public components::TAction, public IXSecurityAction {
    Q_OBJECT
    Q_PROPERTY(bool EnableSecurity READ GetEnableSecurity WRITE setEnableSecurity)
public:
    explicit TSecuredTestAction(QObject *parent = nullptr) : components::TAction(parent) {}

    bool QueryInterface(const QUuid &iid, void **out) override;
    bool GetEnableSecurity() override { return m_enableSecurity; }
    void setEnableSecurity(bool value) { m_enableSecurity = value; }
    bool GetDenied() override { return m_denied; }
    void SetDenied(bool denied) override;

private:
    bool m_enableSecurity = false;
    bool m_denied = false;
};

/// The orders form of an application: two secured actions on buttons, one not secured.
class TSecurityTestForm : public TXForm {
    Q_OBJECT
public:
    using TXForm::TXForm;
    QStringList executed;

    /// Registers the test classes with the form loader.
    static void registerClasses();

public slots:
    void actDeleteExecute() { executed << QStringLiteral("delete"); }
    void actPrintExecute() { executed << QStringLiteral("print"); }
};
