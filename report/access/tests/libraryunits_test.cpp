// What the library sets up while it is loaded: the form registry and the login procedures
// in front of the connection layer's, put back as they were when it unloads.
#include "securitytestform.h"

#include "report/access/formfactory.h"

#include "platform/data/loginhooks.h"
#include "platform/data/sqlconnection.h"
#include "report/base/xcomponents.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The connection layer's procedures as a test sees them: each request recorded.
struct Seen {
    // Each request raises calls by one; answer is what both procedures return, and newUser, when
    // not empty, is the user name that platformLogin writes back into the prompt.
    int calls = 0;
    QObject *database = nullptr;
    QString databaseName, userName, password;
    bool nameReadOnly = false;
    bool answer = true;
    QString newUser;
};
// One shared record for the procedures, which are plain functions and cannot hold state; SetUp
// resets it, so each test starts at zero calls with answer true.
Seen g_seen;

void record(const data::LoginPrompt &prompt)
{
    ++g_seen.calls;
    g_seen.database = prompt.database;
    g_seen.databaseName = prompt.databaseName;
    g_seen.userName = prompt.userName;
    g_seen.password = prompt.password;
}

// The prompt is recorded before its user name is replaced, so g_seen.userName keeps the name asked
// for: with "anna" asked and newUser "bruno", g_seen holds "anna" and the connection ends up with
// "bruno".
bool platformLogin(data::LoginPrompt &prompt)
{
    record(prompt);
    if (!g_seen.newUser.isEmpty())
        prompt.userName = g_seen.newUser;
    return g_seen.answer;
}

// Records the read-only flag as well but leaves the prompt as it came, so only the plain procedure
// can change the user name.
bool platformLoginEx(data::LoginPrompt &prompt, bool nameReadOnly)
{
    record(prompt);
    g_seen.nameReadOnly = nameReadOnly;
    return g_seen.answer;
}

class LibraryUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen = Seen();
        // The procedures are installed before the load so that they are the ones the library finds
        // and keeps, and the ones an unload has to put back.
        data::setLoginProcedure(platformLogin);
        data::setLoginProcedureEx(platformLoginEx);
        LoadAccessUnits();
    }
    void TearDown() override
    {
        // Unloading comes before the clearing: the unload puts the procedures back, and the
        // clearing then leaves none for the next test.
        UnloadAccessUnits();
        data::setLoginProcedure(nullptr);
        data::setLoginProcedureEx(nullptr);
    }
};

} // namespace

TEST_F(LibraryUnits, UnloadingPutsBackTheProceduresFoundAtLoad)
{
    // SetUp has already loaded the library, so its own procedures sit in front of these.
    EXPECT_NE(data::loginProcedure(), &platformLogin);
    EXPECT_NE(data::loginProcedureEx(), &platformLoginEx);
    LoadAccessUnits(); // a second load changes nothing
    // One unload after two loads already brings the procedures back, so the second load did not
    // keep the library's own procedures as the ones to restore.
    UnloadAccessUnits();
    EXPECT_EQ(data::loginProcedure(), &platformLogin);
    EXPECT_EQ(data::loginProcedureEx(), &platformLoginEx);
    // The form registry goes with the unload.
    EXPECT_EQ(FormFactory(), nullptr);
    // Loading again installs again; unloading twice restores once.
    LoadAccessUnits();
    UnloadAccessUnits();
    // The extra unload leaves the procedures as they are; TearDown's unload then comes after it.
    UnloadAccessUnits();
    EXPECT_EQ(data::loginProcedure(), &platformLogin);
}

TEST_F(LibraryUnits, ARequestForAnyDatabaseReachesThePlatformUnchanged)
{
    QObject other;
    // An object the library does not know as one of its databases, so the request passes through
    // without change.
    other.setObjectName(QStringLiteral("NotALibraryDatabase"));
    data::LoginPrompt prompt{&other, QStringLiteral("Sales"), QStringLiteral("anna"), QStringLiteral("pw")};
    EXPECT_TRUE(data::requestLogin(prompt));
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.database, &other);
    EXPECT_EQ(g_seen.databaseName, "Sales");
    EXPECT_EQ(g_seen.userName, "anna");
    EXPECT_EQ(g_seen.password, "pw");

    g_seen.answer = false;
    // The second argument sends the request to the extended procedure, as the recorded
    // nameReadOnly shows.
    EXPECT_FALSE(data::requestLogin(prompt, true)) << "the platform's answer comes back";
    EXPECT_EQ(g_seen.calls, 2);
    EXPECT_TRUE(g_seen.nameReadOnly);
}

TEST_F(LibraryUnits, AConnectionLogsInWithWhatTheProceduresAnswer)
{
    QTemporaryDir dir;
    data::SqlConnection db;
    data::SqlConnectionSettings settings;
    settings.database = dir.filePath(QStringLiteral("login.db"));
    settings.userName = QStringLiteral("anna");
    db.setSettings(settings);
    // The procedure will rename the user during the open; the connection must take the name from
    // the answered prompt.
    g_seen.newUser = QStringLiteral("bruno");
    auto opened = db.open(QStringLiteral("secret"));
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error().toString());
    EXPECT_EQ(g_seen.database, &db);
    EXPECT_EQ(g_seen.userName, "anna");
    EXPECT_EQ(g_seen.password, "secret");
    EXPECT_EQ(db.userName(), "bruno");

    g_seen.answer = false;
    // With the procedure answering false, the open fails with Cancelled and the connection stays
    // closed.
    auto cancelled = db.open();
    ASSERT_FALSE(cancelled.ok());
    EXPECT_EQ(cancelled.error().code, sys::ErrorCode::Cancelled);
    EXPECT_FALSE(db.isOpen());
}

TEST_F(LibraryUnits, TheRegistryAnswersTheLookupInterfaceAndShowsRegisteredForms)
{
    // Components and form classes are registered before the registry is used.
    RegisterXComponents();
    TSecurityTestForm::registerClasses();
    TXFormFactory *factory = FormFactory();
    ASSERT_NE(factory, nullptr);
    IXLookupFormFactory *lookup = data::supports<IXLookupFormFactory>(static_cast<QObject *>(factory));
    ASSERT_NE(lookup, nullptr);
    QVariant result = 7;
    // An unknown form answers -1 and leaves the result as it was.
    EXPECT_EQ(lookup->ShowLookupForm(QStringLiteral("frmNone"), {}, 1, QStringLiteral("T"), result), -1);
    EXPECT_EQ(result, 7);

    // The creator hands ownership of the new form to a FormPtr, or passes on the error if the form
    // could not be made.
    factory->RegisterForm(QStringLiteral("frmOrders"), [](QWidget *parent) {
        auto made = CreateForm<TSecurityTestForm>(parent);
        return made ? sys::Result<FormPtr<TXForm>>(FormPtr<TXForm>(made->release())) : made.error();
    });
    // Form names are compared without regard to case: registered as "frmOrders", found as
    // "FRMORDERS" and shown as "frmorders".
    EXPECT_NE(factory->FindForm(QStringLiteral("FRMORDERS")), nullptr);
    // These kinds answer 0, the same value the form's ShowForKind operations return in the test
    // below.
    for (int kind : {1, 2, 3, 5})
        EXPECT_EQ(factory->ShowForm(QStringLiteral("frmorders"), kind, nullptr, true, 1), 0) << "kind " << kind;

    // Any other kind: modal, with a fixed border; Esc closes it.
    bool wasModal = false, fixed = false;
    // A zero timer runs only once ShowLookupForm's modal loop is running, so the lambda sees the
    // dialog that the blocking call below opened.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        wasModal = modal->isModal();
        // A fixed border is judged by a minimum size equal to the maximum size.
        fixed = modal->minimumSize() == modal->maximumSize();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(lookup->ShowLookupForm(QStringLiteral("frmOrders"), {}, 4, QStringLiteral("T"), result), components::mrCancel);
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(fixed);
}

TEST(ApplicationForm, OffersItsTwoEmptyHooksAndItsShowOperationsAnswerZero)
{
    TXForm form;
    IXFormHooks *hooks = data::supports<IXFormHooks>(static_cast<QObject *>(&form));
    ASSERT_NE(hooks, nullptr);
    hooks->FormHook1();
    hooks->FormHook2();
    // A form offers the hooks but not the lookup interface that the registry answers.
    EXPECT_EQ(data::supports<IXLookupFormFactory>(static_cast<QObject *>(&form)), nullptr);
    EXPECT_EQ(form.ShowForKind1(nullptr, true), 0);
    EXPECT_EQ(form.ShowForKind2(nullptr, false, QStringLiteral("v")), 0);
    EXPECT_EQ(form.ShowForKind3(nullptr, true), 0);
    EXPECT_EQ(form.ShowForKind5(nullptr, true), 0);
}
