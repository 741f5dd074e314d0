#pragma once
// The first form of the library's chain: applies the current user's rights to the
// form's actions once the form is created.
#include "platform/components/forms.h"

#include <QPointer>
#include <QString>

/// What a form asks of the security manager; the manager of users and rights implements it.
class IXSecurityManager {
public:
    virtual ~IXSecurityManager() = default;
    /// Applies the current user's rights to the secured actions of form.
    virtual void ApplySecurityToForm(QWidget *form, const QString &program, const QString &group,
                                     const QString &formClass, const QString &actionList) = 0;
};

/// Form that applies user rights at creation. Forms of this chain are made in two steps:
/// the C++ constructor, then Initialize() (see CreateForm in xform.h), since the form's
/// stored definition is found through its most derived class.
class TXSecurityForm : public components::TForm {
    Q_OBJECT
    Q_PROPERTY(QString Group READ group WRITE setGroup)
    Q_PROPERTY(bool EnableSecurity READ enableSecurity WRITE setEnableSecurity)
    Q_PROPERTY(bool OldCreateOrder READ oldCreateOrder WRITE setOldCreateOrder)
    Q_CLASSINFO("Default.Group", "Default")
    Q_CLASSINFO("Default.EnableSecurity", "true")
public:
    explicit TXSecurityForm(QWidget *parent = nullptr);

    QString group() const { return m_group; }
    void setGroup(const QString &value) { m_group = value; }
    bool enableSecurity() const { return m_enableSecurity; }
    void setEnableSecurity(bool value) { m_enableSecurity = value; }
    bool oldCreateOrder() const { return m_oldCreateOrder; }
    void setOldCreateOrder(bool value) { m_oldCreateOrder = value; }
    /// The security manager (observed, not owned); none by default. A manager that is a
    /// QObject is forgotten when it is freed, and, when it is a component, is told when
    /// the form goes.
    IXSecurityManager *securityManager() const { return m_securityManager; }
    void setSecurityManager(IXSecurityManager *manager);
    /// The host program's file name without its extension, set by DoCreate.
    QString programName() const { return m_programName; }
    /// True while the form is being designed (never at run time here).
    bool designing() const { return false; }

    /// Hands the form's actions to the security manager, when one is set and security is on.
    virtual void ApplySecurity();

protected:
    /// Runs OnCreate, sets ProgramName, lets descendants customise the form, then applies
    /// security, so that no customisation can undo a right.
    virtual void DoCreate();
    /// Customises the form before the rights are applied; nothing here.
    virtual void BeforeSecurity() {}

private:
    QString m_group = QStringLiteral("Default");
    bool m_enableSecurity = true;
    bool m_oldCreateOrder = false;
    IXSecurityManager *m_securityManager = nullptr;
    QMetaObject::Connection m_managerGone;
    QString m_programName;
};

/// The file name of program with every occurrence of its extension removed, ignoring case.
QString ProgramNameOf(const QString &programPath);
