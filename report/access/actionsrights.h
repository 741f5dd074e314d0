#pragma once
// The catalogue of securable actions and each user's listed actions. An action is named by
// five parts joined by ".": program, group, form class, action list, action.
#include "platform/components/collection.h"

#include <QString>
#include <QStringList>

class TXSecurityManager;
class TXActionsRights;

/// One action of a catalogue or of a user's list.
class TXActionsRight : public components::CollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Application READ application WRITE setApplication)
    Q_PROPERTY(QString Group READ group WRITE setGroup)
    Q_PROPERTY(QString Dfm READ dfm WRITE setDfm)
    Q_PROPERTY(QString ActionList READ actionList WRITE setActionList)
    Q_PROPERTY(QString ActionName READ actionName WRITE setActionName)
    Q_PROPERTY(QString FullActionName READ fullActionName WRITE setFullActionName)
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
public:
    explicit TXActionsRight(QObject *parent = nullptr) : components::CollectionItem(parent) {}

    QString application() const { return m_application; }
    void setApplication(const QString &v) { m_application = v; }
    QString group() const { return m_group; }
    void setGroup(const QString &v) { m_group = v; }
    QString dfm() const { return m_dfm; }
    void setDfm(const QString &v) { m_dfm = v; }
    QString actionList() const { return m_actionList; }
    void setActionList(const QString &v) { m_actionList = v; }
    QString actionName() const { return m_actionName; }
    void setActionName(const QString &v) { m_actionName = v; }
    /// The five parts joined by ".".
    QString fullActionName() const;
    /// Cuts value at "." into the first four parts; the action name takes the rest. Throws
    /// BaseError "Wrong FullActionName format : " for an empty value.
    void setFullActionName(const QString &value);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; }

    /// The collection's manager, nullptr when none.
    TXSecurityManager *manager() const;

private:
    QString m_application;
    QString m_group;
    QString m_dfm;
    QString m_actionList;
    QString m_actionName;
    bool m_enabled = false;
};

/// A list of actions; knows its manager.
class TXActionsRights : public components::Collection {
    Q_OBJECT
public:
    /// A list of manager (nullptr for a user's list, which asks its user).
    explicit TXActionsRights(TXSecurityManager *manager, QObject *parent = nullptr);

    TXActionsRight *right(int index) const;
    /// Appends a right with these parts.
    TXActionsRight *addRight(const QString &application, const QString &group, const QString &dfm,
                             const QString &actionList, const QString &actionName, bool enabled);
    /// The manager; a user's list answers its user's manager.
    TXSecurityManager *manager() const;

private:
    TXSecurityManager *m_manager;
};

/// Walks the rights of a list that match a pattern: each of the five parts either is "*"
/// in the pattern or equals it ignoring case.
class TXActionsRightsEnumerator {
public:
    /// pattern is split at "." into five parts; splitting stops at the first empty part,
    /// and every missing or empty part becomes "*".
    TXActionsRightsEnumerator(const TXActionsRights &rights, const QString &pattern);

    /// Moves to the first matching right; false when none.
    bool First();
    /// Moves to the next matching right; false when none is left.
    bool Next();
    /// The right at the position, nullptr outside the list.
    TXActionsRight *Current() const;

    /// True when some right of rights matches program.group.form.actionList.action.
    static bool IsListed(const TXActionsRights &rights, const QString &program, const QString &group,
                         const QString &form, const QString &actionList, const QString &action);

private:
    bool matches(const TXActionsRight &right) const;

    const TXActionsRights &m_rights;
    QStringList m_parts;
    int m_position = -1;
};
