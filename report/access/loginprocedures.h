#pragma once
// The library's database login procedures. A connection of the library does not ask for
// its login through the connection layer's procedures, and the library's own login
// dialogs are not part of this system: every request is passed, unchanged, to the
// procedure that was installed before.

/// Puts the design-time pair, then the run-time pair, in front of the installed
/// procedures. A second call does nothing until RestoreLoginProcedures.
void InstallLoginProcedures();
/// Puts back what InstallLoginProcedures found: the run-time pair's first, then the
/// design-time pair's.
void RestoreLoginProcedures();
