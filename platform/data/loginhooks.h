#pragma once
// The connection layer's login procedures: what a connection asks for its user name and
// password before it logs in. A library may put its own procedures in front and pass on
// what it does not answer. Our own procedures answer with what the connection was given:
// this layer shows no login dialog.
#include <QObject>
#include <QString>

namespace data {

/// One login request. Procedures may change userName and password; the password is never
/// logged or kept by this layer.
struct LoginPrompt {
    /// The connection that asks (its class tells whose it is).
    QObject *database = nullptr;
    /// The database's name, as its settings give it.
    QString databaseName;
    QString userName;
    QString password;
};

/// Answers a request: true to log in with the prompt's name and password, false to cancel.
using LoginProcedure = bool (*)(LoginPrompt &prompt);
/// The same, told whether the user name may be changed.
using LoginProcedureEx = bool (*)(LoginPrompt &prompt, bool nameReadOnly);

/// The installed procedures (never null: a null one set is answered as ours).
LoginProcedure loginProcedure();
LoginProcedureEx loginProcedureEx();
/// Installs procedures; answers the one they replace.
LoginProcedure setLoginProcedure(LoginProcedure procedure);
LoginProcedureEx setLoginProcedureEx(LoginProcedureEx procedure);

/// This layer's own procedures: log in with the prompt as given.
bool defaultLoginProcedure(LoginPrompt &prompt);
bool defaultLoginProcedureEx(LoginPrompt &prompt, bool nameReadOnly);

/// Asks the installed procedure: the one with the flag when the name is read-only.
bool requestLogin(LoginPrompt &prompt, bool nameReadOnly = false);

} // namespace data
