#pragma once
// A condition on a dictionary field as SQL for one engine: the operator's template,
// or for an unchanged default operator what that engine runs in its place, with the
// field's quoted SQL for "@f" and the values bound.
#include "platform/data/conditiontemplate.h"

class TDSOperator;
class TDSField;

/// The template the engine runs for op: an unchanged default gets the engine's own form
/// (the mended one on SQL Server); any other template is taken as the server wrote it,
/// and on SQLite its DATEPART/DATEDIFF/TRY_CONVERT arguments are made texts.
QString OperatorTemplateFor(const TDSOperator &op, data::SqlEngine engine);
/// The SQLite form of a server template: "DATEPART ( WEEK," becomes "DATEPART ( 'WEEK',"
/// (as for DATEDIFF and TRY_CONVERT), which the functions registered on the connection read.
QString SqliteFormOf(const QString &serverTemplate);
/// op on field with values, for dialect.
sys::Result<data::SqlFragment> RenderCondition(const data::SqlDialect &dialect, const TDSOperator &op,
                                               const TDSField &field, const QList<data::ConditionValue> &values);
