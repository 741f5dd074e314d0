/*
 * Builds dictionary errors from coded resource texts and converts enumerations to and from the
 * names they are stored under. CreateFmt looks up the text for a code and replaces its
 * placeholders with the arguments in order. The name tables are indexed by enum value, so each
 * table's order must follow its enumeration's member order.
 */
#include "report/dictionary/dbstructerror.h"

#include <QStringList>

#include <iterator>

EKDBStructError EKDBStructError::CreateFmt(int code, const QStringList &args)
{
    QString text = DBStructErrorText(code);
    QString out;
    int next = 0;
    for (int i = 0; i < text.size(); ++i) {
        // Only "%d" and "%s" are placeholders; any other "%" is copied as it is. Each placeholder
        // takes the next argument as text, with no number formatting. A missing argument becomes
        // empty and extra arguments are ignored. For example, FieldNotInTable with {"PRICE",
        // "ORDERS"} gives: Can not find field "PRICE" in table "ORDERS".
        if (text.at(i) == u'%' && i + 1 < text.size() && (text.at(i + 1) == u'd' || text.at(i + 1) == u's')) {
            out += next < args.size() ? args.at(next) : QString();
            ++next;
            // Skips the type letter so that it is not copied after the argument.
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return EKDBStructError(code, out);
}

QString DBStructErrorText(int code)
{
    switch (code) {
    case dberr::InvalidLinkIndex: return QStringLiteral("Invalid link index %d");
    case dberr::InvalidOperatorIndex: return QStringLiteral("Invalid operator index %d");
    case dberr::NoSuchTable: return QStringLiteral("No such table %s");
    case dberr::OperatorNotFound: return QStringLiteral("Operator not found: %s");
    case dberr::FieldNameOfVirtual: return QStringLiteral("Can not assign field name to virtual field");
    case dberr::SectionNotFound: return QStringLiteral("Can not find section %s");
    case dberr::FieldNotInTable: return QStringLiteral("Can not find field \"%s\" in table \"%s\"");
    case dberr::NoDatabaseInfo: return QStringLiteral("DatabaseInfo is not specified");
    // Any other code gives an empty text, so CreateFmt then makes an error with an empty message.
    default: return QString();
    }
}

QString ResAndText() { return QStringLiteral("and"); }
QString ResUnrecognizedField() { return QStringLiteral("Unrecognized field"); }
QString ResUnrecognizedOperator() { return QStringLiteral("Unrecognized operator"); }
QString ResUnrecognizedCondition() { return QStringLiteral("Unrecognized condition"); }

namespace {

const char *const fieldTypeExNames[] = {
    "ftOriginal", "ftUmLunghezza", "ftUmLunghezzaTempo", "ftUmLunghezzaTempo2", "ftUmPerimetro",
    "ftUmPesoVolume", "ftUmPrezzoLunghezza", "ftUmPrezzoTempo", "ftUmTempo", "ftUM", "ftIndirizzo",
    "ftUmGiro", "ftUmGiroTempo", "ftUmGroup", "ftID", "ftLookupID", "ftDescriptor", "ftParentID", "ftUmArea",
    "ftUmPeso", "ftUmPerc", "ftUmDivisa", "ftStatoCom", "ftStatoOrd", "ftTipoMat", "ftTipoVetro",
    "ftTipoRotaz", "ftUMFloat", "ftUniqueID", "ftUniqueLookupID", "ftLabelString", "ftLabelInteger",
    "ftStato", "ftUmTempo2", "ftUmVolume", "ftUMQta", "ftUMPercOuter", "ftUmDivisaCalc",
};
// Checks only that the table has one name per member; the order of the names is not checked.
static_assert(std::size(fieldTypeExNames) == FieldTypeExCount);

const char *const fieldKindNames[] = {"kfkData", "kfkVirtual", "kfkTemplate"};
const char *const valueKindNames[] = {"vkScalar", "vkList", "vkSubQuery"};

// Linear search that ignores case and answers the first matching index, or -1, so a stored name is
// read back whatever its case.
template <std::size_t N>
int indexOfName(const char *const (&names)[N], const QString &name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

template <std::size_t N>
QString nameAt(const char *const (&names)[N], int index)
{
    // An index outside the table gives an empty name; for example, FieldTypeExToStr(-1) answers
    // "".
    return index >= 0 && index < int(N) ? QString::fromLatin1(names[index]) : QString();
}

} // namespace

QString FieldTypeToStr(data::FieldType type)
{
    return data::fieldTypeName(type);
}

int StrToFieldType(const QString &name)
{
    // Tries each integer from 0 up to fieldTypeCount as a FieldType and compares its name ignoring
    // case. The answer is an int, so -1 can report an unknown name.
    for (int i = 0; i < data::fieldTypeCount; ++i)
        if (name.compare(data::fieldTypeName(data::FieldType(i)), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString FieldTypeExToStr(int type) { return nameAt(fieldTypeExNames, type); }
int StrToFieldTypeEx(const QString &name) { return indexOfName(fieldTypeExNames, name); }
QString FieldKindToStr(TKFieldKind kind) { return nameAt(fieldKindNames, int(kind)); }
int StrToFieldKind(const QString &name) { return indexOfName(fieldKindNames, name); }
QString ValueKindToStr(TValueKind kind) { return nameAt(valueKindNames, int(kind)); }
int StrToValueKind(const QString &name) { return indexOfName(valueKindNames, name); }
