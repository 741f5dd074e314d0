/*
 * TXUser keeps a name, an in-memory password and an owned collection of listed action rights,
 * which the Actions property turns to and from one ";"-joined text. TXUsers is a collection whose
 * factory makes each new item a TXUser, so the static casts in user and addUser hold. A user
 * reaches its security manager through the TXUsers collection it belongs to.
 */
#include "report/access/users.h"

#include <QStringList>

// The rights collection is created once here and parented to this user, so it lives exactly as
// long as the user.
TXUser::TXUser(QObject *parent) : components::CollectionItem(parent), m_rights(new TXActionsRights(nullptr, this)) {}

// Example: rights named "Edit" and "Print" give "Edit;Print"; no rights give an empty string.
QString TXUser::actions() const
{
    QStringList names;
    for (int i = 0; i < m_rights->count(); ++i)
        names << m_rights->right(i)->fullActionName();
    return names.join(u';');
}

void TXUser::setActions(const QString &value)
{
    // Existing rights are cleared first, so the text replaces the list rather than adding to it.
    m_rights->clear();
    for (const QString &name : value.split(u';')) {
        // Stops at the first empty name: "A;;B" lists only A, and "" or a trailing ";" adds
        // nothing more.
        if (name.isEmpty())
            break;
        auto *right = static_cast<TXActionsRight *>(m_rights->add());
        right->setFullActionName(name);
        right->setEnabled(false);
    }
}

TXSecurityManager *TXUser::manager() const
{
    // Null when the user is not held by a TXUsers collection.
    auto *users = qobject_cast<TXUsers *>(collection());
    return users ? users->manager() : nullptr;
}

TXUsers::TXUsers(TXSecurityManager *manager, QObject *parent)
    : components::Collection(&TXUser::staticMetaObject, [] { return new TXUser(); }, parent), m_manager(manager)
{
}

TXUser *TXUsers::user(int index) const
{
    return static_cast<TXUser *>(item(index));
}

TXUser *TXUsers::addUser(const QString &userName)
{
    auto *u = static_cast<TXUser *>(add());
    u->setUserName(userName);
    return u;
}

TXUser *TXUsers::FindUser(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        // The comparison ignores case, so "admin" finds "Admin"; the first match in collection
        // order wins.
        if (user(i)->userName().compare(name, Qt::CaseInsensitive) == 0)
            return user(i);
    }
    return nullptr;
}
