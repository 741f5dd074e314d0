#pragma once
// The users of the application, each with the actions denied to them.
#include "report/access/actionsrights.h"

#include "platform/components/collection.h"

#include <QString>

class TXSecurityManager;

/// A user and the actions listed (denied) for them.
class TXUser : public components::CollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString UserName READ userName WRITE setUserName)
    Q_PROPERTY(QString Password READ password WRITE setPassword STORED false)
    Q_PROPERTY(TXActionsRights *ActionsRights READ actionsRights)
    Q_PROPERTY(QString Actions READ actions WRITE setActions)
public:
    explicit TXUser(QObject *parent = nullptr);

    QString userName() const { return m_userName; }
    void setUserName(const QString &v) { m_userName = v; }
    /// Kept in memory only: never read from or written to the database or a stored state.
    QString password() const { return m_password; }
    void setPassword(const QString &v) { m_password = v; }
    /// The user's listed actions (owned).
    TXActionsRights *actionsRights() const { return m_rights; }
    /// The full names of the listed actions joined by ";".
    QString actions() const;
    /// Lists, for each ";"-separated full name up to the first empty one, a right that is
    /// not enabled. Throws BaseError for a malformed name.
    void setActions(const QString &value);

    TXSecurityManager *manager() const;

private:
    QString m_userName;
    QString m_password;
    TXActionsRights *m_rights;
};

/// The users of a manager.
class TXUsers : public components::Collection {
    Q_OBJECT
public:
    explicit TXUsers(TXSecurityManager *manager, QObject *parent = nullptr);

    TXUser *user(int index) const;
    TXUser *addUser(const QString &userName);
    /// The first user whose name equals name ignoring case; nullptr when none.
    TXUser *FindUser(const QString &name) const;
    TXSecurityManager *manager() const { return m_manager; }

private:
    TXSecurityManager *m_manager;
};
