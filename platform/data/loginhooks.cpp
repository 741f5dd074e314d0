/*
 * Holds the installed login procedures in two file-scope function pointers, both starting as this
 * layer's own procedures, which accept every prompt unchanged. Each setter returns the pointer it
 * replaces so a caller can pass requests on to it, and a null argument restores the default.
 */
#include "platform/data/loginhooks.h"

namespace data {

namespace {

LoginProcedure g_procedure = defaultLoginProcedure;
LoginProcedureEx g_procedureEx = defaultLoginProcedureEx;

} // namespace

bool defaultLoginProcedure(LoginPrompt &)
{
    return true;
}

bool defaultLoginProcedureEx(LoginPrompt &, bool)
{
    return true;
}

LoginProcedure loginProcedure()
{
    return g_procedure;
}

LoginProcedureEx loginProcedureEx()
{
    return g_procedureEx;
}

LoginProcedure setLoginProcedure(LoginProcedure procedure)
{
    const LoginProcedure previous = g_procedure;
    g_procedure = procedure ? procedure : defaultLoginProcedure;
    return previous;
}

LoginProcedureEx setLoginProcedureEx(LoginProcedureEx procedure)
{
    const LoginProcedureEx previous = g_procedureEx;
    g_procedureEx = procedure ? procedure : defaultLoginProcedureEx;
    return previous;
}

bool requestLogin(LoginPrompt &prompt, bool nameReadOnly)
{
    // Only read-only names reach the Ex procedure, which is then always told true.
    return nameReadOnly ? g_procedureEx(prompt, true) : g_procedure(prompt);
}

} // namespace data
