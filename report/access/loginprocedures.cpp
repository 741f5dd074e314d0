#include "report/access/loginprocedures.h"

#include "platform/data/loginhooks.h"

namespace {

// What each pair found when it was installed.
struct Saved {
    data::LoginProcedure procedure = nullptr;
    data::LoginProcedureEx procedureEx = nullptr;
    bool installed = false;
};

Saved g_design;
Saved g_run;

// A design-time dialog would answer for a library database being designed; nothing is
// designed here, so the request goes on.
bool designTimeLogin(data::LoginPrompt &prompt)
{
    return g_design.procedure(prompt);
}

bool designTimeLoginEx(data::LoginPrompt &prompt, bool nameReadOnly)
{
    return g_design.procedureEx(prompt, nameReadOnly);
}

// The run-time dialog is not part of this system: pass on.
bool runTimeLogin(data::LoginPrompt &prompt)
{
    return g_run.procedure(prompt);
}

bool runTimeLoginEx(data::LoginPrompt &prompt, bool nameReadOnly)
{
    return g_run.procedureEx(prompt, nameReadOnly);
}

} // namespace

void InstallLoginProcedures()
{
    if (g_design.installed)
        return;
    g_design.procedure = data::setLoginProcedure(designTimeLogin);
    g_design.procedureEx = data::setLoginProcedureEx(designTimeLoginEx);
    g_design.installed = true;
    // The application is never being designed, so the run-time pair always follows.
    g_run.procedure = data::setLoginProcedure(runTimeLogin);
    g_run.procedureEx = data::setLoginProcedureEx(runTimeLoginEx);
    g_run.installed = true;
}

void RestoreLoginProcedures()
{
    if (g_run.installed) {
        data::setLoginProcedure(g_run.procedure);
        data::setLoginProcedureEx(g_run.procedureEx);
        g_run.installed = false;
    }
    if (g_design.installed) {
        data::setLoginProcedure(g_design.procedure);
        data::setLoginProcedureEx(g_design.procedureEx);
        g_design.installed = false;
    }
}
