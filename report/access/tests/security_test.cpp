// Users and rights on an SQLite database: the catalogue scanned from our own program file,
// denied actions disabled on a form built from its form text, patterns with "*", saving
// users in one step, registering actions with bound values, and a manager freed while a
// form refers to it.
#include "securitytestform.h"

#include "report/access/resourceinfo.h"
#include "report/access/securitymanager.h"

#include "platform/components/formresourceblob.h"
#include "platform/components/formstream.h"
#include "platform/components/formtext.h"
#include "platform/data/databaseerror.h"
#include "platform/system/commandline.h"
#include "report/base/baseerror.h"
#include "report/base/xcomponents.h"
#include "testsupport/elfimage.h"
#include "testsupport/testfiles.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Rights are named program.group.form class.action list.action. For example, rightOf("actDelete")
// gives "report_access_tests.Sales.TSecurityTestForm.alMain.actDelete".
const QString program = QStringLiteral("report_access_tests");

QString rightOf(const char *action)
{
    return program + QStringLiteral(".Sales.TSecurityTestForm.alMain.") + QLatin1String(action);
}

// An SQLite database with the tables of users and registered actions.
class SecurityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Classes are registered before any form is built, because forms are made from their form
        // text.
        RegisterXComponents();
        TSecurityTestForm::registerClasses();
        ASSERT_TRUE(m_dir.isValid());
        data::SqlConnectionSettings settings;
        settings.database = m_dir.filePath(QStringLiteral("rights.db"));
        m_db.setSettings(settings);
        auto opened = m_db.open();
        ASSERT_TRUE(opened.ok()) << qPrintable(opened.error().toString());
        sql("CREATE TABLE USERS (USER_NAME VARCHAR(50) NOT NULL, ACTION_LIST TEXT)");
        sql("CREATE TABLE USERSRIGHTS (USERRIGHT VARCHAR(255) NOT NULL)");
        m_manager.setDataBase(&m_db);
        // The host command line supplies the program part of registered rights. A later test uses
        // "/opt/it's" and gets "it's", the base name of the first argument.
        SetHostCommandLine({QCoreApplication::applicationFilePath()});
    }
    // The host command line is global, so it is emptied again for later tests.
    void TearDown() override { SetHostCommandLine({}); }

    void sql(const QString &text, const QVariantList &params = {}) { m_db.execute(data::SqlFragment{text, params}); }
    // Joins two columns as "a|b"; a single column stays as it is.
    QStringList column(const QString &query)
    {
        QStringList out;
        for (const QVariantList &row : m_db.select(data::SqlFragment{query, {}}).rows)
            out << row.value(0).toString() + (row.size() > 1 ? u'|' + row.value(1).toString() : QString());
        return out;
    }

    // A form of the chain, made the two-step way so that the manager is set before its
    // creation applies the rights.
    FormPtr<TSecurityTestForm> createForm()
    {
        FormPtr<TSecurityTestForm> form(new TSecurityTestForm());
        // The manager must be set before Initialize, which is the step that applies the rights.
        form->setSecurityManager(&m_manager);
        auto done = form->Initialize();
        EXPECT_TRUE(done.ok()) << (done.ok() ? "" : qPrintable(done.error().toString()));
        return form;
    }

    static void click(QWidget *button)
    {
        // Clicks the centre of the widget. A disabled widget ignores the click, so its action does
        // not run.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    QTemporaryDir m_dir;
    data::SqlConnection m_db;
    TXSecurityManager m_manager;
};

template <typename T>
T *named(QObject *root, const char *name)
{
    return root->findChild<T *>(QLatin1String(name));
}

} // namespace

TEST_F(SecurityTest, ADeniedActionIsDisabledOnTheFormAndItsButtonIgnoresClicks)
{
    // ACTION_LIST holds the denied rights; bruno's NULL list denies nothing.
    sql("INSERT INTO USERS VALUES (?, ?)", {"anna", rightOf("actDelete")});
    sql("INSERT INTO USERS VALUES (?, ?)", {"bruno", QVariant()});
    m_manager.LoadUsers();
    ASSERT_EQ(m_manager.users()->count(), 2);
    // The user is found even though the name is given in upper case.
    m_manager.setCurrentUserName(QStringLiteral("ANNA"));

    auto form = createForm();
    ASSERT_TRUE(form);
    form->show();
    auto *del = named<QWidget>(form.get(), "btnDelete");
    auto *print = named<QWidget>(form.get(), "btnPrint");
    ASSERT_TRUE(del && print);
    EXPECT_FALSE(del->isEnabled());
    EXPECT_TRUE(print->isEnabled());
    click(del);
    click(print);
    // Only print ran, because the disabled delete button ignored its click.
    EXPECT_EQ(form->executed, QStringList{"print"});
    EXPECT_TRUE(named<TSecuredTestAction>(form.get(), "actDelete")->GetDenied());

    // Another user, with nothing listed, may do both.
    m_manager.setCurrentUserName(QStringLiteral("bruno"));
    // A new form applies the rights of the user who is current at its creation.
    auto second = createForm();
    second->show();
    click(named<QWidget>(second.get(), "btnDelete"));
    EXPECT_EQ(second->executed, QStringList{"delete"});
}

TEST_F(SecurityTest, TheCatalogueComesFromTheFormsOfOurOwnProgramFile)
{
    QStringList messages;
    m_manager.OnMessage = [&](QObject *sender, const QString &text) {
        EXPECT_EQ(sender, &m_manager);
        messages << text;
    };
    m_manager.LoadActionsFromFile(QCoreApplication::applicationFilePath(), true);
    QStringList names;
    for (int i = 0; i < m_manager.actionsRights()->count(); ++i) {
        const TXActionsRight *r = m_manager.actionsRights()->right(i);
        // Scanned rights are added disabled.
        EXPECT_FALSE(r->enabled());
        names << r->fullActionName();
    }
    // Only the actions marked for security, filed under the form's group.
    EXPECT_EQ(names, (QStringList{rightOf("actDelete"), rightOf("actPrint")}));
    // The first message has nothing after "file ", and an empty message ends the scan.
    EXPECT_EQ(messages.first(), "Loading Actions From file ");
    EXPECT_TRUE(messages.contains("Scanning TSECURITYTESTFORM ..."));
    EXPECT_EQ(messages.last(), "");

    // Scanning again without clearing lists nothing twice.
    m_manager.LoadActionsFromFile(QCoreApplication::applicationFilePath(), false);
    EXPECT_EQ(m_manager.actionsRights()->count(), 2);
}

TEST_F(SecurityTest, AFormWithoutGroupFilesItsActionsUnderDefaultAndPanelActionsAreFound)
{
    auto tree = components::parseFormText("object F: TNoGroup\n"
                                          "  object al: TXActionList\n"
                                          "    object actGo: TAction\n      EnableSecurity = True\n    end\n"
                                          "    object actOff: TAction\n      EnableSecurity = False\n    end\n"
                                          "  end\n"
                                          "  object pnl: TPanel\n"
                                          "    object actPost: TXDBPanelAction\n      EnableSecurity = True\n    end\n"
                                          "  end\n"
                                          "end\n");
    ASSERT_TRUE(tree.ok()) << qPrintable(tree.error().toString());
    // The program part is the file name without its extension: Other.SO gives "Other".
    const QString file = m_dir.filePath(QStringLiteral("Other.SO"));
    ASSERT_TRUE(testsupport::writeAll(
        file, testsupport::elfImage({{components::resourceSectionName,
                                      components::writeResourceBlock(
                                          {{"TNOGROUP", "RCDATA", components::writeFormStream(*tree)}})}})));
    m_manager.LoadActionsFromFile(file, true);
    QStringList names;
    for (int i = 0; i < m_manager.actionsRights()->count(); ++i)
        names << m_manager.actionsRights()->right(i)->fullActionName();
    // actOff is left out because its EnableSecurity is False. The panel's action is filed under
    // "TXDbPanel" rather than under its parent's name, pnl.
    EXPECT_EQ(names, (QStringList{"Other.Default.TNoGroup.al.actGo", "Other.Default.TNoGroup.TXDbPanel.actPost"}));
}

TEST_F(SecurityTest, AScanOfAFileThatIsNoProgramFailsAndStillEndsItsMessages)
{
    const QString file = m_dir.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(testsupport::writeAll(file, "hello"));
    QStringList messages;
    m_manager.OnMessage = [&](QObject *, const QString &text) { messages << text; };
    EXPECT_THROW(m_manager.LoadActionsFromFile(file, true), BaseError);
    // Even though the scan throws, the closing empty message is still sent.
    EXPECT_EQ(messages, (QStringList{"Loading Actions From file ", ""}));
}

TEST_F(SecurityTest, SavingUsersIsOneStepThatAFailureUndoes)
{
    sql("INSERT INTO USERS VALUES (?, ?)", {"anna", rightOf("actDelete")});
    sql("INSERT INTO USERS VALUES (?, ?)", {"bruno", ""});
    // The database refuses one of the new rows.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON USERS WHEN NEW.USER_NAME = 'mallory' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList before = column("SELECT USER_NAME, ACTION_LIST FROM USERS ORDER BY rowid");

    m_manager.LoadUsers();
    m_manager.users()->addUser(QStringLiteral("carla"));
    m_manager.users()->addUser(QStringLiteral("mallory"));
    m_manager.users()->addUser(QStringLiteral("dario"));
    EXPECT_THROW(m_manager.SaveUsers(), data::DatabaseError);
    // The table is exactly as it was before, and no transaction is left open, so the whole save
    // was undone.
    EXPECT_EQ(column("SELECT USER_NAME, ACTION_LIST FROM USERS ORDER BY rowid"), before);
    EXPECT_FALSE(m_db.inTransaction());

    // Without the refused user the whole list is written, values as they are.
    m_manager.users()->remove(3);
    m_manager.users()->user(3)->setUserName(QStringLiteral("O'Brien; DROP TABLE USERS"));
    m_manager.users()->user(3)->setPassword(QStringLiteral("s3cret"));
    m_manager.SaveUsers();
    EXPECT_EQ(column("SELECT USER_NAME, ACTION_LIST FROM USERS ORDER BY rowid"),
              (QStringList{"anna|" + rightOf("actDelete"), "bruno|", "carla|", "O'Brien; DROP TABLE USERS|"}));
    // The password is not written to any column.
    EXPECT_FALSE(column("SELECT * FROM USERS").join(u' ').contains("s3cret"));
}

TEST_F(SecurityTest, RegistersSecuredActionsOnlyWithTheSwitchAndOnlyOnce)
{
    sql("INSERT INTO USERS VALUES (?, ?)", {"anna", ""});
    m_manager.LoadUsers();
    m_manager.setCurrentUserName(QStringLiteral("anna"));
    // Without the -security switch, creating a form registers nothing.
    createForm();
    EXPECT_TRUE(column("SELECT USERRIGHT FROM USERSRIGHTS").isEmpty());

    // A host whose name holds a quote: the name is a value, not SQL.
    SetHostCommandLine({QStringLiteral("/opt/it's"), QStringLiteral("-security")});
    // With the switch, two forms are created. The table lists each action once, under "*" for the
    // action list, which shows the second form added nothing.
    createForm();
    createForm();
    const QString prefix = QStringLiteral("it's.Sales.TSecurityTestForm.*.");
    EXPECT_EQ(column("SELECT USERRIGHT FROM USERSRIGHTS ORDER BY USERRIGHT"),
              (QStringList{prefix + "actDelete", prefix + "actExport", prefix + "actPrint"}));
}

TEST_F(SecurityTest, RightsAreAppliedOnlyForALoadedUser)
{
    m_manager.setCurrentUserName(QStringLiteral("ghost"));
    FormPtr<TSecurityTestForm> form(new TSecurityTestForm());
    form->setSecurityManager(&m_manager);
    try {
        (void)form->Initialize();
        FAIL() << "rights were applied for a user that is not loaded";
    } catch (const BaseError &error) {
        EXPECT_EQ(error.message(), "No user defined for : ghost");
    }
    // No current user: nothing is applied.
    m_manager.setCurrentUserName(QString());
    auto open = createForm();
    EXPECT_TRUE(named<QWidget>(open.get(), "btnDelete")->isEnabled());
}

TEST_F(SecurityTest, LoginsNameTheUserAfterTheLoginWhenThereIsOne)
{
    class Logins : public data::SqlConnection {
    public:
        // The fake connection checks that the login query has no bound parameters and returns two
        // fixed rows.
        data::SqlRows select(const data::SqlFragment &statement) override
        {
            EXPECT_TRUE(statement.text.startsWith("select DISTINCT o.name as USER_NAME_1"));
            EXPECT_TRUE(statement.params.isEmpty());
            // The first login has no second name, so its first name is used. The second has one,
            // so "DOMAIN\\sara" wins over "sales_user".
            return data::SqlRows{{"USER_NAME_1", "USER_NAME_2"},
                                 {{"dbo", QVariant()}, {"sales_user", "DOMAIN\\sara"}}};
        }
    } logins;
    m_manager.users()->addUser(QStringLiteral("old"));
    m_manager.setDataBase(&logins);
    m_manager.LoadSQLLogins();
    // Loading the logins replaces the existing user "old" rather than adding to it.
    ASSERT_EQ(m_manager.users()->count(), 2);
    EXPECT_EQ(m_manager.users()->user(0)->userName(), "dbo");
    EXPECT_EQ(m_manager.users()->user(1)->userName(), "DOMAIN\\sara");
    EXPECT_TRUE(m_manager.users()->user(1)->actions().isEmpty());
}

TEST(SecurityObjects, ActionListsFullNamesAndThePasswordStaysInMemory)
{
    TXSecurityManager manager;
    TXUser *user = manager.users()->addUser(QStringLiteral("anna"));
    EXPECT_EQ(user->manager(), &manager);
    EXPECT_EQ(user->actionsRights()->manager(), &manager);
    // The list is split on ";", and an empty part stops the split, so "b" after ";;" is lost.
    user->setActions(QStringLiteral("P.G.F.L.a;;P.G.F.L.b"));
    EXPECT_EQ(user->actions(), "P.G.F.L.a") << "an empty part ends the list";
    user->setActions(QStringLiteral("P.G.F.L.a;P.G"));
    ASSERT_EQ(user->actionsRights()->count(), 2);
    // "P.G" has only two parts, so form class and action name are left empty.
    const TXActionsRight *shortName = user->actionsRights()->right(1);
    EXPECT_EQ(shortName->application(), "P");
    EXPECT_EQ(shortName->group(), "G");
    EXPECT_EQ(shortName->dfm(), "");
    EXPECT_EQ(shortName->actionName(), "");
    auto *dotted = static_cast<TXActionsRight *>(manager.actionsRights()->add());
    // Everything after the fourth dot belongs to the action name, dots included.
    dotted->setFullActionName(QStringLiteral("P.G.F.L.act.with.dots"));
    EXPECT_EQ(dotted->actionName(), "act.with.dots");
    try {
        dotted->setFullActionName(QString());
        FAIL() << "an empty full name was taken";
    } catch (const BaseError &error) {
        EXPECT_EQ(error.message(), "Wrong FullActionName format : ");
    }
    const QMetaObject *meta = user->metaObject();
    // Password is declared not stored, so it stays in memory only.
    EXPECT_FALSE(meta->property(meta->indexOfProperty("Password")).isStored());
    // FindUser ignores case but needs the whole name; "ann" matches nothing.
    EXPECT_EQ(manager.users()->FindUser(QStringLiteral("ANNA")), user);
    EXPECT_EQ(manager.users()->FindUser(QStringLiteral("ann")), nullptr);
}

struct PatternCase {
    const char *name;
    const char *pattern;
    // For example, "03" means rights 0 and 3 matched, in that order.
    const char *matches; // indexes of the matching rights, in order
};

class RightsPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(RightsPatterns, MatchEachPartOrAStar)
{
    TXSecurityManager manager;
    TXActionsRights &rights = *manager.actionsRights();
    rights.addRight("Host", "Sales", "TOrders", "alMain", "actDelete", false);   // 0
    rights.addRight("Host", "Sales", "TORDERS", "alMain", "actPrint", false);    // 1
    rights.addRight("Host", "Default", "TCustomers", "TXDbPanel", "actPost", false); // 2
    rights.addRight("Other", "Sales", "TOrders", "alMain", "actDelete", false);  // 3
    TXActionsRightsEnumerator e(rights, QLatin1String(GetParam().pattern));
    QString found;
    // First and Next return false once no further right matches. Indexes are appended as digits,
    // so "012" means rights 0, 1 and 2.
    for (bool more = e.First(); more; more = e.Next())
        found += QString::number(e.Current()->index());
    EXPECT_EQ(found, QLatin1String(GetParam().matches));
    EXPECT_EQ(e.Current(), nullptr) << "past the end there is no current right";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, RightsPatterns,
    ::testing::Values(PatternCase{"Exact", "Host.Sales.TOrders.alMain.actDelete", "0"},
                      PatternCase{"CaseIgnored", "host.SALES.torders.ALMAIN.ACTDELETE", "0"},
                      PatternCase{"MixedCaseFormClass", "Host.Sales.TOrders.alMain.actPrint", "1"},
                      PatternCase{"AnyActionList", "Host.Sales.TOrders.*.actDelete", "0"},
                      PatternCase{"AnyProgram", "*.Sales.TOrders.alMain.actDelete", "03"},
                      PatternCase{"AllStars", "*.*.*.*.*", "0123"},
                      PatternCase{"MissingPartsAreStars", "Host.Sales", "01"},
                      PatternCase{"EmptyPartEndsThePattern", "Host..TNone.x.y", "012"},
                      PatternCase{"NoMatch", "Host.Sales.TOrders.alMain.actNone", ""}),
    [](const ::testing::TestParamInfo<PatternCase> &row) { return std::string(row.param.name); });

TEST(SecurityObjects, AFreedManagerIsForgottenByItsFormAndAFreedFormByItsManager)
{
    RegisterXComponents();
    TSecurityTestForm::registerClasses();
    auto manager = std::make_unique<TXSecurityManager>();
    manager->users()->addUser(QStringLiteral("anna"))->setActions(rightOf("actDelete"));
    manager->setCurrentUserName(QStringLiteral("anna"));
    FormPtr<TSecurityTestForm> form(new TSecurityTestForm());
    form->setSecurityManager(manager.get());
    ASSERT_TRUE(form->Initialize().ok());
    EXPECT_FALSE(named<QWidget>(form.get(), "btnDelete")->isEnabled());

    // Destroying the manager clears the form's pointer to it.
    manager.reset();
    EXPECT_EQ(form->securityManager(), nullptr);
    // ApplySecurity runs against the cleared pointer and returns without applying anything.
    form->ApplySecurity(); // would use the freed manager

    // The other way: a form freed first leaves a manager that works on.
    auto second = std::make_unique<TXSecurityManager>();
    FormPtr<TSecurityTestForm> other(new TSecurityTestForm());
    other->setSecurityManager(second.get());
    // Destroying the form first leaves the manager whole and usable.
    other.reset();
    second->users()->addUser(QStringLiteral("x"));
    EXPECT_EQ(second->users()->count(), 1);

    // A freed connection is forgotten by the manager.
    auto db = std::make_unique<data::SqlConnection>();
    second->setDataBase(db.get());
    db.reset();
    EXPECT_EQ(second->dataBase(), nullptr);
    // With the connection gone, LoadUsers reads nothing and the in-memory user is kept.
    second->LoadUsers(); // nothing without a connection
    EXPECT_EQ(second->users()->count(), 1);
}
