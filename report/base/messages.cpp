/*
 * Holds the table of 228 message texts, loaded from one language section by fixed key names, and
 * builds error texts, error boxes and exceptions from message indices. LoadMsgTexts must run after
 * the language file is open for the texts to be translated; LoadLanguage calls it with section
 * "Messaggi". Every text read goes through textOf, which bounds-checks the index and logs rejects,
 * so callers may pass any int.
 */
#include "report/base/messages.h"
#include "report/base/logging.h"

#include "report/base/language.h"

#include "platform/system/prompt.h"

#include <QLoggingCategory>
#include <QWidget>


// Only Text is filled in this file. The position in the array is the message index, matching
// kMsgKeys and MsgIndex.
std::array<gMsgRec, kMsgCount> gMsgTable;

namespace {

// The language keys of section "Messaggi", in index order.
constexpr const char *kMsgKeys[kMsgCount] = {
    "MSG_ERROR", "MSG_WARNING", "MSG_INPUT_ERR", "MSG_OPER_ERR", "MSG_INPUT_MISS",
    "MSG_MAT_EXIST", "MSG_SYSTEM_ERR", "MSG_MAT_MISS", "MSG_COM_MISS", "MSG_LAS_MISS",
    "MSG_PZ_MISS", "MSG_LAS_EXIST", "MSG_XELYINI_ERR", "MSG_MAT_INSERT", "MSG_LAS_INSERT",
    "MSG_PZ_INSERT", "MSG_LAS_PRES", "MSG_PZ_PRES", "MSG_CANC_MOD_COM", "MSG_CONF_MOD",
    "MSG_CONF_CANC", "MSG_CONF_CANC_MOD", "MSG_FILE_EXIST", "MSG_NO_DIS_SHEET",
    "MSG_NO_CH_OFFCUT", "MSG_NO_MAT_EXIST", "MSG_NO_LAS_EXIST", "MSG_NEW_COM", "MSG_ADD_COM",
    "MSG_MR_MISS", "MSG_DIFF_MAT", "MSG_SEL_INSUF", "MSG_FILE_NEXIST", "MSG_DATA_EXIST",
    "MSG_DRIVE_ERR", "MSG_NO_MOD_DATA", "MSG_DESCR_EXIST", "MSG_NO_CANC_REC", "MSG_SEL_ERR",
    "MSG_OPER_WILL_CANC", "MSG_FORCE_DEL_PRIM", "MSG_PARAM_ERR", "MSG_FORCE_DEL_OPENCUT",
    "MSG_INSERT_DISK", "MSG_BAD_RESTORE", "MSG_RESTORE_COMPL", "MSG_COMTEST_OK",
    "MSG_COMTEST_NO", "MSG_COMTEST_START", "MSG_OPER_OK", "MSG_OPEN_FILE_ERR",
    "MSG_WRITE_FILE_ERR", "MSG_MKDIR_ERR", "MSG_CHDIR_ERR", "MSG_READ_PAR_ERR",
    "MSG_NO_BANCO_IN_DB", "MSG_NO_SEL_ORD", "MSG_CANT_REMOVE_FMT", "MSG_UPDATE_MACRO",
    "MSG_SIDE_CONFIRM", "MSG_OPER_CONTINUE", "MSG_WRONG_MACHINE", "MSG_NO_SEL_MACHINE",
    "MSG_WORKING_ROWORD", "MSG_BAD_FILENAME", "MSG_CHECK_OPT_SMALL_DIM",
    "MSG_CHECK_OPT_BIG_DIM", "MSG_CHECK_OPT_BIG_AREA", "MSG_LOGIN_ERROR", "MSG_INVALID_DATE",
    "MSG_INVALID_NUMBER", "MSG_POSINT_REQUIRED", "MSG_DATAMODIFIED", "MSG_FOREIGN_KEY",
    "MSG_CONFIRM_EXTERNAL_POSTP", "MSG_UPDATE_FAILED", "MSG_NOTPRESENT", "MSG_ANAGRAFICA",
    "MSG_COMSTATO", "MSG_SAVE_SHAPE_ERR", "MSG_PARAM_MOD", "MSG_PARAM_CALC",
    "MSG_PARAM_CALC_ERR", "MSG_EXIT_CONFIRM", "MSG_CHECK_OPT_TWO_SHAPES",
    "MSG_OVERLAPPED_AREA", "MSG_OPER_EXEC", "MSG_OPTIMIZE_BOX", "MSG_PACK_AREA",
    "MSG_NO_SHAPE_TO_WORK", "MSG_REF_AREA_ERROR", "MSG_BAD_DIRNAME", "MSG_GOTO",
    "MSG_REMEMBER", "MSG_LISTELLO_INSERT", "MSG_SAVE_MOD", "MSG_DELETE_ELEM", "MSG_DELETE_ALL",
    "MSG_NOLABEL", "MSG_PIECE_NOT_FOUND", "MSG_PIECE_MACHINE_INCOMPAT",
    "MSG_CONF_OPTIMIZE_PIECE", "MSG_SH_EXIST", "MSG_CONF_AGGIORN_MATRICOLA", "MSG_SH_MAT",
    "MSG_DEACTIVATE_FILTER", "MSG_DUP_ORD_INS", "MSG_KEY_ERROR", "MSG_QTAPZ_QTADONE",
    "MSG_PATH_ERROR", "MSG_DIFF_PATH", "MSG_OK_PATH", "MSG_PRIM_SELECT", "MSG_INIPRIM_SELECT",
    "MSG_NOPRIM_SELECT", "MSG_RESTORE_OK", "MSG_RESTORE_KO", "MSG_ERR_IN_MODIFY",
    "MSG_ERR_IN_DELETE", "MSG_ERR_COPY", "MSG_ERASE_IN_PROGRESS", "MSG_LOAD_IN_PROGRESS",
    "MSG_SET_ORD_IN_PROGRESS", "MSG_ERR_UNLOAD_PZSTD", "MSG_ERR_DELNODE",
    "MSG_EXP_IN_PROGRESS", "MSG_MAXESPOSIZIONE", "MSG_SCAD_NON_VALIDA", "MSG_IMP_IN_PROGRESS",
    "MSG_CONFIRM_SHAPE", "MSG_ERR_DATA", "MSG_SAVE_OK", "MSG_SAVE_KO", "MSG_PZSTD_YETUNLOAD",
    "MSG_CREA_DISTINTA", "MSG_DERIVA_DISTINTA", "MSG_ERR_NOQTA", "MSG_ERR_OPT",
    "MSG_ERR_NOPRICE", "MSG_INS_ROWPRICE", "MSG_NO_PRICELIST", "MSG_SET_PRICELIST",
    "MSG_IMPORT_REPORT", "MSG_SHAPE_NOT_EXIST", "MSG_DUPLICATPRICELIST", "TRIPLOV_NO_GEST",
    "MSG_DESC_MISS", "MSG_IMPORTF_ERR", "MSG_DB_ERR", "MSG_COPY_IN_PROGRESS",
    "MSG_MERGE_IN_PROGRESS", "MSG_READING_IN_PROGRESS", "MSG_WRITING_IN_PROGRESS",
    "CONFIRM_DELETE_ALLCAN", "MSG_ADD_ANAGRAFICA", "MSG_CH_ANAGRAFICA",
    "MSG_CONFIRM_ADD_SHAPE", "MSG_CONFIRM_ADD_DIR", "MSG_CACHE_FULL", "MSG_COMPLETE_ORDLINES",
    "MSG_EMETTI_DOC", "MSG_DATIAZIENDA", "MSG_CONF_DELETEDOC", "MSG_CANT_DELETE_DPAR",
    "MSG_CONF_CREATEDOC", "MSG_CONF_DEFDOC", "CONFIRM_DELETE_ALLMAT", "CONFIRM_DELETE_ALLCUT",
    "CONFIRM_DELETE_ALLORD", "MSG_WRONG_SQL_STATEMENT", "MSG_CONF_UNDODOC", "SELECT_ROW",
    "CONFIRM_DELETE_ALLPZCUT", "CONFIRM_DELETE_ALLPZCAN", "CONFIRM_DELETE_ALLLAS",
    "CLOSE_LOST_DATA", "MSG_IMPORT_FILTER", "MSG_IMPORT_FILTER_ERR", "MSG_CLOSE_FILE_ERR",
    "MSG_ERR_LOAD_SETTINGS", "MSG_XML_EXPORT_OK", "MSG_CONFIRM_EXPORT_AGAIN",
    "MSG_REMOVE_ALLNRDOC", "MSG_ERR_COUNTER", "MSG_ESPLOSIONE_DISTINTA", "MSG_LOGIN_ERROR2",
    "MSG_LOGIN_ERROR3", "MSG_RESTART_PROGRAM", "MSG_LAS_CHECK_OPT_BIG_DIM",
    "NO_OFFCUT_TO_SELECT", "MATERIAL_MACHINE_LINKED", "MSG_CONF_SYNCDISTINTE",
    "MSG_REMOVE_NOPRICE", "MSG_USED_CLASSMERC", "MSG_MORE_PRICELIST", "MSG_EXIST_CONDITION",
    "MSG_PRICE_HISTORY", "MSG_CONFIRM_SAVE_REMOVELAB", "MSG_CHANGE_VAT", "MSG_BOM_CHANGED",
    "MSG_WARNING_OPTION_OFF", "MSG_CHANGED_DOC", "MSG_ERR_DOC", "MSG_CONF_VARIAZ",
    "MSG_CHANGE_STATUS", "MSG_ERR_PRICERIF", "MSG_CHANGE_SHAPE", "MSG_MERGE_GEOMETRY",
    "MSG_OGGETTO_NON_CANC", "MSG_PROF_MODIF", "MSG_DUP_PARIVA", "MSG_CONFIRMED_ORDERS_ONLY",
    "MSG_UNDEFINED_RACK", "MSG_UNAVAILABLE_RACK", "MSG_COMING_RACK", "MSG_BROKEN_PIECE",
    "MSG_PRINTING_ERROR", "MSG_COMPLETING_ERROR", "MSG_COMPLETING_RACK", "MSG_NO_RACK",
    "MSG_EXPORT_REPORTS", "MSG_CONF_COMPL_PIECES", "MSG_ERR_TOO_MANY_PIECES",
    "MSG_CHK_ZEROPIECES", "MSG_CHK_PIECES_SMALLER_MINDISTACCO", "MSG_EXPORT_FILTERS",
    "MSG_IMPORT_FILTERS", "MSG_IMPORT_REPORTS",
};

// Bounds for both gMsgTable and kMsgKeys, which share kMsgCount.
bool validIndex(int index)
{
    return index >= 0 && index < kMsgCount;
}

// An index outside the table, for example 228 or -5, is logged and answers a null QString.
QString textOf(int index)
{
    if (!validIndex(index)) {
        qCWarning(lcBase) << "message index" << index << "is outside 0 to" << kMsgCount - 1;
        return QString();
    }
    return gMsgTable[size_t(index)].Text;
}

} // namespace

QString MsgKey(int index)
{
    // Bounds-checked like textOf but silent: an index outside the table just gives an empty
    // string.
    return validIndex(index) ? QString::fromLatin1(kMsgKeys[index]) : QString();
}

QString MsgText(int index)
{
    return textOf(index);
}

bool LoadMsgTexts(const QString &section)
{
    // loaded is taken before the loop. Without a language file, Translate falls back to the key
    // itself, so index 0 holds "MSG_ERROR". With a file that lacks a key, the text normally comes
    // back as "?" plus the key.
    const bool loaded = LanguageLoaded();
    for (int i = 0; i < kMsgCount; ++i) {
        const QString key = QString::fromLatin1(kMsgKeys[i]);
        if (!key.isEmpty())
            gMsgTable[size_t(i)].Text = Translate(section, key);
    }
    return loaded;
}

QString MsgErrorText(int first, int second)
{
    // -1 leaves a message out; so does an index outside the table (logged by textOf).
    auto usable = [](int index) { return index != -1 && (validIndex(index) || !textOf(index).isNull()); };
    // For example, MsgErrorText(MSG_ERROR, MSG_INPUT_ERR) gives text 0 + "." + " " + text 2 + ".".
    // With first = -1 the result is just text 2 + ".", with no leading space; with both at -1 the
    // text stays empty.
    QString text;
    const bool withFirst = usable(first);
    if (withFirst)
        text = textOf(first) + u'.';
    // The separating space is added only when the first message was used.
    if (usable(second))
        text += (withFirst ? QStringLiteral(" ") : QString()) + textOf(second) + u'.';
    return text;
}

void ShowMsgError(int first, int second)
{
    // Shown with an empty title. The box has only OK, so the answer is not examined.
    sys::showMessage(sys::PromptKind::Error, QString(), MsgErrorText(first, second), sys::PromptButton::Ok);
}

void ShowInputError(QWidget *control)
{
    ShowMsgError(-1, MSG_INPUT_ERR);
    // Focus moves only to a control that can take it. A null control is skipped, so only the box
    // is shown.
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus();
}

namespace {

// XelException uses this so the text is ready before BaseError is constructed. An empty detail
// adds no trailing space; an out-of-range index leaves the detail after a leading space.
QString exceptionText(int index, const QString &detail)
{
    QString message = textOf(index);
    if (!detail.isEmpty())
        message += u' ' + detail;
    return message;
}

} // namespace

// BaseError's message() then holds the combined text that Message() returns.
XelException::XelException(int index, const QString &detail)
    : BaseError(exceptionText(index, detail))
{
}
