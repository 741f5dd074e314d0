#pragma once
// The dictionary's errors (an exception with an integer code and the texts of the
// resource table), the field kinds, and the name conversions every persistence form
// uses to store enumerations by name.
#include "platform/data/fieldtype.h"
#include "report/dictionary/fieldtypeex.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

/// A query or dictionary error with its code; message() is the text shown to the user.
class EKSimpleQueryError : public std::runtime_error {
public:
    EKSimpleQueryError(int code, const QString &message)
        : std::runtime_error(message.toStdString()), m_code(code), m_message(message) {}
    int ErrorCode() const { return m_code; }
    const QString &message() const { return m_message; }

private:
    int m_code;
    QString m_message;
};

/// Every error of the dictionary.
class EKDBStructError : public EKSimpleQueryError {
public:
    using EKSimpleQueryError::EKSimpleQueryError;
    /// The error of that code with the resource text filled from args, in order ("%d"
    /// and "%s" each take the next argument).
    static EKDBStructError CreateFmt(int code, const QStringList &args = {});
};

/// The dictionary's error codes.
namespace dberr {
inline constexpr int InvalidLinkIndex = 2;
inline constexpr int InvalidOperatorIndex = 3;
inline constexpr int NoSuchTable = 4;
inline constexpr int OperatorNotFound = 6;
inline constexpr int FieldNameOfVirtual = 7;
inline constexpr int SectionNotFound = 9;
inline constexpr int FieldNotInTable = 10;
inline constexpr int NoDatabaseInfo = 11;
} // namespace dberr

/// The resource text of an error code ("Invalid link index %d"); empty for other codes.
QString DBStructErrorText(int code);
/// The other resource texts of the dictionary.
QString ResAndText();                   ///< "and"
QString ResUnrecognizedField();         ///< "Unrecognized field"
QString ResUnrecognizedOperator();      ///< "Unrecognized operator"
QString ResUnrecognizedCondition();     ///< "Unrecognized condition"

/// What a dictionary field is.
enum class TKFieldKind { kfkData, kfkVirtual, kfkTemplate };
/// What a condition value is.
enum class TValueKind { vkScalar, vkList, vkSubQuery };

/// Member names and back; a name that is no member (case ignored) gives -1.
QString FieldTypeToStr(data::FieldType type);
int StrToFieldType(const QString &name);
QString FieldTypeExToStr(int type);
int StrToFieldTypeEx(const QString &name);
QString FieldKindToStr(TKFieldKind kind);
int StrToFieldKind(const QString &name);
QString ValueKindToStr(TValueKind kind);
int StrToValueKind(const QString &name);
