/*
 * Keeps users and their denied actions and applies those rights to forms. Users are loaded from
 * and saved to the USERS table, or taken from the database's users and server logins.
 * LoadActionsFromFile reads another program's stored forms through TResourceInfo and lists every
 * action marked EnableSecurity as a right. ApplySecurityToForm denies the listed actions of the
 * current user on a created form. Every database step needs setDataBase first, and the connection
 * is forgotten when it is removed.
 */
#include "report/access/securitymanager.h"
#include "report/access/logging.h"

#include "report/access/resourceinfo.h"
#include "report/access/securityaction.h"
#include "report/base/baseerror.h"

#include "platform/data/databaseerror.h"
#include "platform/system/commandline.h"

#include <QLoggingCategory>

#include <optional>

namespace {

// The components of a parsed form, depth-first: action lists and panel actions may sit
// inside containers.
template <typename Visit>
void eachComponent(const TVCLObject &parent, Visit &&visit)
{
    // Each child is visited before its own children, so actions nested inside containers are found
    // too.
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const TVCLObject *child = parent.Children(i);
        visit(*child);
        eachComponent(*child, visit);
    }
}

bool securityEnabled(const TVCLObject &object)
{
    const TVCLProperty *p = object.Properties().Find(QStringLiteral("EnableSecurity"));
    // The property's text must be exactly "True", so a missing property or any other spelling
    // counts as off.
    return p && p->Value == QLatin1String("True");
}

QString columnText(const data::SqlRows &rows, const QVariantList &row, const char *column)
{
    const int at = rows.column(QLatin1String(column));
    // A column that is missing gives an empty string rather than failing.
    return at < 0 ? QString() : row.value(at).toString();
}

data::SqlFragment statement(const QString &text, const QVariantList &params = {})
{
    return data::SqlFragment{text, params};
}

} // namespace

TXSecurityManager::TXSecurityManager(QObject *owner)
    : components::Component(owner), m_users(new TXUsers(this, this)), m_actionsRights(new TXActionsRights(this, this))
{
}

TXSecurityManager::~TXSecurityManager() = default;

void TXSecurityManager::setDataBase(data::SqlConnection *connection)
{
    if (m_dataBase == connection)
        return;
    m_dataBase = connection;
    // Asking for a notification lets notification() clear the pointer when the connection goes
    // away.
    if (connection)
        freeNotification(connection);
}

void TXSecurityManager::notification(QObject *component, components::Operation operation)
{
    if (operation == components::Operation::Remove && component == m_dataBase.data())
        m_dataBase = nullptr;
}

TXUser *TXSecurityManager::currentUser() const
{
    // An empty current name means no one is logged in, and the users list is not searched.
    return m_currentUser.isEmpty() ? nullptr : m_users->FindUser(m_currentUser);
}

void TXSecurityManager::DoMessage(const QString &text)
{
    if (OnMessage)
        OnMessage(this, text);
}

void TXSecurityManager::LoadUsers()
{
    if (!m_dataBase)
        return;
    const data::SqlRows rows = m_dataBase->select(statement(QStringLiteral("SELECT * FROM USERS")));
    m_users->clear();
    for (const QVariantList &row : rows.rows) {
        TXUser *user = m_users->addUser(columnText(rows, row, "USER_NAME"));
        user->setActions(columnText(rows, row, "ACTION_LIST"));
    }
}

void TXSecurityManager::SaveUsers()
{
    if (!m_dataBase)
        return;
    data::SqlConnection &db = *m_dataBase;
    // Deleting and re-inserting is one step: a failure half-way must leave the old rows.
    std::optional<data::SqlTransaction> transaction;
    // A transaction is started here only when none is already running, so a caller's open
    // transaction is joined and left to the caller to commit.
    if (!db.inTransaction())
        transaction.emplace(db);
    db.execute(statement(QStringLiteral("DELETE FROM USERS")));
    for (int i = 0; i < m_users->count(); ++i) {
        const TXUser *user = m_users->user(i);
        db.execute(statement(QStringLiteral("INSERT INTO USERS (USER_NAME, ACTION_LIST) VALUES (?, ?)"),
                             {user->userName(), user->actions()}));
    }
    // If an execute throws, this line is never reached and the transaction owned here stays
    // uncommitted.
    if (transaction)
        transaction->commit();
}

void TXSecurityManager::LoadSQLLogins()
{
    if (!m_dataBase)
        return;
    const data::SqlRows rows = m_dataBase->select(statement(QStringLiteral(
        "select DISTINCT o.name as USER_NAME_1, l.loginname as USER_NAME_2 from dbo.sysusers o left join "
        "master.dbo.syslogins l on l.sid = o.sid where ((o.issqlrole != 1 and o.isapprole != 1 and o.status != 0) "
        "or (o.sid = 0x00) and o.hasdbaccess = 1)and o.isaliased != 1 order by o.name")));
    m_users->clear();
    const int login = rows.column(QStringLiteral("USER_NAME_2"));
    for (const QVariantList &row : rows.rows) {
        const QVariant loginName = login < 0 ? QVariant() : row.value(login);
        // The server login name is preferred. When the login join found no row, the database user
        // name is used instead.
        m_users->addUser(loginName.isNull() ? columnText(rows, row, "USER_NAME_1") : loginName.toString());
    }
}

void TXSecurityManager::LoadActionsFromFile(const QString &fileName, bool clear)
{
    DoMessage(QStringLiteral("Loading Actions From file "));
    // The destructor sends an empty message on every exit, including when Open or EnumerateForms
    // throws.
    struct EndMessage {
        TXSecurityManager *manager;
        ~EndMessage() { manager->DoMessage(QString()); }
    } endMessage{this};

    TResourceInfo reader;
    reader.FileName = fileName;
    reader.OnForm = [this](TResourceInfo *, const QString &name) {
        DoMessage(QStringLiteral("Scanning ") + name + QStringLiteral(" ..."));
    };
    reader.Open();
    reader.EnumerateForms();

    const QString program = ProgramNameOf(fileName);
    // The existing rights are cleared only after the file was read, so a file that cannot be read
    // leaves them untouched.
    if (clear)
        m_actionsRights->clear();
    auto add = [&](const QString &group, const QString &formClass, const QString &actionList, const QString &action) {
        // Rights that are already listed are not added again. New ones are added with false.
        if (!TXActionsRightsEnumerator::IsListed(*m_actionsRights, program, group, formClass, actionList, action))
            m_actionsRights->addRight(program, group, formClass, actionList, action, false);
    };
    for (int f = 0; f < reader.Count(); ++f) {
        const TDfm &form = *reader.Forms(f);
        QString group = QStringLiteral("Default");
        if (const TVCLProperty *p = form.Properties().Find(QStringLiteral("group")))
            group = QString(p->Value).remove(u'\'');
        eachComponent(form, [&](const TVCLObject &component) {
            const QString &cls = component.ClassName();
            if (cls == QLatin1String("TActionList") || cls == QLatin1String("TXActionList")) {
                for (int a = 0; a < component.ChildCount(); ++a) {
                    const TVCLObject &action = *component.Children(a);
                    if (securityEnabled(action))
                        add(group, form.ClassName(), component.Name(), action.Name());
                }
            } else if ((cls == QLatin1String("TXDBPanelSecurityAction") || cls == QLatin1String("TXDBPanelAction"))
                       && securityEnabled(component)) {
                // Panel actions are listed under the action list name "TXDbPanel".
                add(group, form.ClassName(), QStringLiteral("TXDbPanel"), component.Name());
            }
        });
    }
}

void TXSecurityManager::registerAction(const QString &fullName)
{
    // The caller only comes here after checking that m_dataBase is set.
    data::SqlConnection &db = *m_dataBase;
    const data::SqlRows found =
        db.select(statement(QStringLiteral("select UserRight from UsersRights where UserRight=?"), {fullName}));
    // The dotted name is inserted only once, for example program.Default.TFormMain.*.actSave.
    if (found.rows.empty())
        db.execute(statement(QStringLiteral("insert into USERSRIGHTS (USERRIGHT) Values (?)"), {fullName}));
}

void TXSecurityManager::ApplyRights(const QString &userName, QWidget *form, const QString &program,
                                    const QString &group, const QString &formClass, const QString &actionList)
{
    const TXUser *user = m_users->FindUser(userName);
    if (!user)
        throw BaseError(QStringLiteral("No user defined for : ") + userName);
    // Actions are registered only when the "-security" switch is found among the command-line
    // parameters.
    const bool registering = ParamIndex(QStringLiteral("-security")) > 0;
    for (QObject *component : components::ownedComponents(form)) {
        IXSecurityAction *action = data::supports<IXSecurityAction>(component);
        if (!action)
            continue;
        const QString name = component->objectName();
        if (registering && m_dataBase)
            registerAction(QStringList{program, group, formClass, actionList, name}.join(u'.'));
        // A listed action is denied. Actions that are not listed are left as they are and are
        // never set back to allowed here.
        if (TXActionsRightsEnumerator::IsListed(*user->actionsRights(), program, group, formClass, actionList, name)) {
            qCDebug(lcAccess).noquote() << "denied to" << userName << ":" << formClass + u'.' + name;
            action->SetDenied(true);
        }
    }
}

void TXSecurityManager::ApplySecurityToForm(QWidget *form, const QString &program, const QString &group,
                                            const QString &formClass, const QString &actionList)
{
    // When no user is logged in, the form's actions stay as they are.
    if (m_currentUser.isEmpty())
        return;
    ApplyRights(m_currentUser, form, program, group, formClass, actionList);
}
