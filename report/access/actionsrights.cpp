/*
 * Holds action rights named by five dotted parts, the lists that hold them, and an enumerator that
 * filters a list by a dotted pattern. fiveParts splits both the full names given to
 * setFullActionName and the enumerator's patterns, and partMatches compares one part at a time. A
 * list reaches its security manager directly or, for a user's list, through the parent TXUser; a
 * right asks its collection. The enumerator keeps a position in the list: First resets it and Next
 * skips rights that do not match.
 */
#include "report/access/actionsrights.h"

#include "report/access/users.h"
#include "report/base/baseerror.h"

namespace {

// The first four parts cut at ".", each the rest of the text when no "." is left; the
// fifth takes what remains.
QStringList fiveParts(const QString &text)
{
    QStringList parts;
    qsizetype at = 0;
    for (int i = 0; i < 4; ++i) {
        // Once the text has run out, at is size + 1 and indexOf is not called. The remaining parts
        // are empty: "a.b" gives "a", "b", "", "", "".
        const qsizetype dot = at <= text.size() ? text.indexOf(u'.', at) : -1;
        if (dot < 0) {
            parts << text.mid(at);
            at = text.size() + 1;
        } else {
            parts << text.mid(at, dot - at);
            at = dot + 1;
        }
    }
    // The fifth part keeps any further dots, so "a.b.c.d.e.f" gives "e.f" as the action name.
    parts << (at <= text.size() ? text.mid(at) : QString());
    return parts;
}

bool partMatches(const QString &pattern, const QString &value)
{
    // "*" works only as a whole part: "ab*" is compared literally.
    return pattern == QLatin1String("*") || pattern.compare(value, Qt::CaseInsensitive) == 0;
}

} // namespace

QString TXActionsRight::fullActionName() const
{
    return QStringList{m_application, m_group, m_dfm, m_actionList, m_actionName}.join(u'.');
}

void TXActionsRight::setFullActionName(const QString &value)
{
    // Only an empty value is rejected. "x" sets the application to "x" and leaves the other four
    // parts empty.
    if (value.isEmpty())
        throw BaseError(QStringLiteral("Wrong FullActionName format : ") + value);
    const QStringList parts = fiveParts(value);
    m_application = parts[0];
    m_group = parts[1];
    m_dfm = parts[2];
    m_actionList = parts[3];
    m_actionName = parts[4];
}

TXSecurityManager *TXActionsRight::manager() const
{
    // nullptr when the right is in no collection or in one that is not a TXActionsRights.
    auto *rights = qobject_cast<TXActionsRights *>(collection());
    return rights ? rights->manager() : nullptr;
}

// The lambda is the item factory the base collection is given for this list.
TXActionsRights::TXActionsRights(TXSecurityManager *manager, QObject *parent)
    : components::Collection(&TXActionsRight::staticMetaObject, [] { return new TXActionsRight(); }, parent),
      m_manager(manager)
{
}

TXSecurityManager *TXActionsRights::manager() const
{
    // A user's list knows the manager through its user.
    if (m_manager)
        return m_manager;
    // A list without its own manager asks its parent, when that parent is a TXUser.
    auto *user = qobject_cast<TXUser *>(parent());
    return user ? user->manager() : nullptr;
}

TXActionsRight *TXActionsRights::right(int index) const
{
    // The cast takes it that every item of the list is a TXActionsRight.
    return static_cast<TXActionsRight *>(item(index));
}

TXActionsRight *TXActionsRights::addRight(const QString &application, const QString &group, const QString &dfm,
                                          const QString &actionList, const QString &actionName, bool enabled)
{
    auto *r = static_cast<TXActionsRight *>(add());
    r->setApplication(application);
    r->setGroup(group);
    r->setDfm(dfm);
    r->setActionList(actionList);
    r->setActionName(actionName);
    r->setEnabled(enabled);
    return r;
}

TXActionsRightsEnumerator::TXActionsRightsEnumerator(const TXActionsRights &rights, const QString &pattern)
    : m_rights(rights)
{
    const QStringList parts = fiveParts(pattern);
    bool ended = false;
    for (const QString &part : parts) {
        // After the first empty part, every later part becomes "*" even when it has text.
        // "app..frm" splits into "app", "", "frm", "", "" and ends up as "app", "*", "*", "*",
        // "*".
        ended = ended || part.isEmpty();
        m_parts << (ended ? QStringLiteral("*") : part);
    }
}

bool TXActionsRightsEnumerator::matches(const TXActionsRight &r) const
{
    return partMatches(m_parts[0], r.application()) && partMatches(m_parts[1], r.group())
        && partMatches(m_parts[2], r.dfm()) && partMatches(m_parts[3], r.actionList())
        && partMatches(m_parts[4], r.actionName());
}

bool TXActionsRightsEnumerator::First()
{
    // Starting at -1 lets the pre-increment in Next begin at index 0.
    m_position = -1;
    return Next();
}

bool TXActionsRightsEnumerator::Next()
{
    // At the end the position stays at count, so Current then answers nullptr.
    while (++m_position < m_rights.count()) {
        if (matches(*m_rights.right(m_position)))
            return true;
    }
    return false;
}

TXActionsRight *TXActionsRightsEnumerator::Current() const
{
    // nullptr before First has run and after Next has passed the end.
    return m_position >= 0 && m_position < m_rights.count() ? m_rights.right(m_position) : nullptr;
}

bool TXActionsRightsEnumerator::IsListed(const TXActionsRights &rights, const QString &program, const QString &group,
                                         const QString &form, const QString &actionList, const QString &action)
{
    // The arguments form the pattern, so "*" or an empty argument acts as a wildcard there. A
    // right whose own part is "*" matches only a literal "*".
    TXActionsRightsEnumerator e(rights, QStringList{program, group, form, actionList, action}.join(u'.'));
    return e.First();
}
