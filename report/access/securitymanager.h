#pragma once
// The user-rights model: the users of the application with the actions denied to each,
// the catalogue of securable actions scanned from program files, and the marking of a
// form's secured actions that the current user may not use.
#include "report/access/actionsrights.h"
#include "report/access/securityform.h"
#include "report/access/users.h"

#include "platform/components/component.h"
#include "platform/components/event.h"
#include "platform/data/sqlconnection.h"

#include <QPointer>
#include <QString>

#include <functional>

/// The manager of users and rights. Users live in the table USERS (USER_NAME,
/// ACTION_LIST), registered actions in USERSRIGHTS (USERRIGHT). Database failures raise
/// data::DatabaseError; the manager's own failures BaseError.
class TXSecurityManager : public components::Component, public IXSecurityManager {
    Q_OBJECT
    Q_PROPERTY(TXUsers *Users READ users)
    Q_PROPERTY(TXActionsRights *ActionsRights READ actionsRights)
    Q_PROPERTY(data::SqlConnection *DataBase READ dataBase WRITE setDataBase)
    Q_PROPERTY(components::Event OnBeforeLoadUsers READ onBeforeLoadUsers WRITE setOnBeforeLoadUsers)
    Q_PROPERTY(components::Event OnAfterLoadUsers READ onAfterLoadUsers WRITE setOnAfterLoadUsers)
    Q_PROPERTY(components::Event OnBeforeLoadActions READ onBeforeLoadActions WRITE setOnBeforeLoadActions)
    Q_PROPERTY(components::Event OnAfterLoadActions READ onAfterLoadActions WRITE setOnAfterLoadActions)
    Q_PROPERTY(components::Event OnBeforeSaveUsers READ onBeforeSaveUsers WRITE setOnBeforeSaveUsers)
    Q_PROPERTY(components::Event OnAfterSaveUsers READ onAfterSaveUsers WRITE setOnAfterSaveUsers)
public:
    /// Progress texts: the manager and the text.
    using MessageEvent = std::function<void(QObject *sender, const QString &message)>;

    explicit TXSecurityManager(QObject *owner = nullptr);
    ~TXSecurityManager() override;

    TXUsers *users() const { return m_users; }
    /// The catalogue of securable actions.
    TXActionsRights *actionsRights() const { return m_actionsRights; }
    /// The connection (observed); forgotten when it is freed.
    data::SqlConnection *dataBase() const { return m_dataBase.data(); }
    void setDataBase(data::SqlConnection *connection);

    /// The current user's name; empty for none. The user is looked up when rights are
    /// applied, so a reload of the users keeps it, and a user no longer loaded is an error.
    QString currentUserName() const { return m_currentUser; }
    void setCurrentUserName(const QString &name) { m_currentUser = name; }
    /// The loaded user of that name, nullptr when none.
    TXUser *currentUser() const;

    MessageEvent OnMessage;

    /// Fires OnMessage when assigned.
    virtual void DoMessage(const QString &text);
    /// Replaces Users with the rows of USERS. Nothing without a DataBase.
    virtual void LoadUsers();
    /// Replaces the rows of USERS with Users, in one transaction: on failure the table
    /// keeps its rows. Nothing without a DataBase.
    virtual void SaveUsers();
    /// Replaces Users with the server's logins of the database (SQL Server).
    virtual void LoadSQLLogins();
    /// Adds to the catalogue the secured actions of every form stored in the program file
    /// fileName (read as data, never run); clear empties the catalogue first.
    virtual void LoadActionsFromFile(const QString &fileName, bool clear);
    /// Denies to userName every secured action of form that the user's list names. With
    /// the switch "-security" each secured action is also registered in USERSRIGHTS.
    /// Throws BaseError "No user defined for : <name>" for a user that is not loaded.
    virtual void ApplyRights(const QString &userName, QWidget *form, const QString &program, const QString &group,
                             const QString &formClass, const QString &actionList);
    /// ApplyRights for the current user; nothing when there is none.
    void ApplySecurityToForm(QWidget *form, const QString &program, const QString &group, const QString &formClass,
                             const QString &actionList) override;

    components::Event onBeforeLoadUsers() const { return m_beforeLoadUsers; }
    void setOnBeforeLoadUsers(const components::Event &e) { m_beforeLoadUsers = e; }
    components::Event onAfterLoadUsers() const { return m_afterLoadUsers; }
    void setOnAfterLoadUsers(const components::Event &e) { m_afterLoadUsers = e; }
    components::Event onBeforeLoadActions() const { return m_beforeLoadActions; }
    void setOnBeforeLoadActions(const components::Event &e) { m_beforeLoadActions = e; }
    components::Event onAfterLoadActions() const { return m_afterLoadActions; }
    void setOnAfterLoadActions(const components::Event &e) { m_afterLoadActions = e; }
    components::Event onBeforeSaveUsers() const { return m_beforeSaveUsers; }
    void setOnBeforeSaveUsers(const components::Event &e) { m_beforeSaveUsers = e; }
    components::Event onAfterSaveUsers() const { return m_afterSaveUsers; }
    void setOnAfterSaveUsers(const components::Event &e) { m_afterSaveUsers = e; }

protected:
    void notification(QObject *component, components::Operation operation) override;

private:
    void registerAction(const QString &fullName);

    TXUsers *m_users;
    TXActionsRights *m_actionsRights;
    QPointer<data::SqlConnection> m_dataBase;
    QString m_currentUser;
    components::Event m_beforeLoadUsers;
    components::Event m_afterLoadUsers;
    components::Event m_beforeLoadActions;
    components::Event m_afterLoadActions;
    components::Event m_beforeSaveUsers;
    components::Event m_afterSaveUsers;
};
