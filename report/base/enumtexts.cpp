/*
 * Global enumeration lists pair internal keys with translated texts kept at the same index.
 * CreateEnumLists sets the keys and sections and clears the texts; TranslateEnumLists must run
 * afterwards to fill the texts, and until then every text lookup gives an empty string. Numeric
 * codes map to keys through fixed tables, so list order does not depend on code values. Lookups
 * match keys or texts case-insensitively.
 */
#include "report/base/enumtexts.h"

#include "report/base/language.h"

#include "platform/corlith/corlith_materials.h"
#include "platform/corlith/corlith_text.h"

EnumList gMatTypeList;
EnumList gRotationList;
EnumList gGlassTypeList;
EnumList gOrderStateList;
EnumList gJobStateList;
EnumList gDocStateList;
EnumList gMachineTypeList;
EnumList gShipStateList;
EnumList gProgressStateList;
EnumList gRackStateList;

namespace {

// Maps a stored numeric code to its key, for example order state 99 to "ORD_COMPLETATO".
struct CodeKey {
    int code;
    const char *key;
};

constexpr CodeKey kOrderStates[] = {{1, "ORD_DA_LAVORARE"}, {2, "ORD_IN_LAVORAZIONE"}, {99, "ORD_COMPLETATO"}};
constexpr CodeKey kJobStates[] = {{0, "COM_DA_OTTIMIZZARE"}, {1, "COM_INCOMPLETA"}, {2, "COM_OTTIMIZZATA"},
                                  {3, "COM_TRASMESSA"}, {4, "COM_COMPLETA"}};
constexpr CodeKey kGlassTypes[] = {{0, "TIPO_VETRO_NESSUNO"}, {1, "TIPO_VETRO_SINGOLO"},
                                   {2, "TIPO_VETRO_COMPOSTO"}, {3, "TIPO_VETRO_CAMERA"},
                                   {4, "TIPO_VETRO_TRIPLO"}, {5, "TIPO_VETRO_STRUTTURALE"},
                                   {6, "TIPO_VETRO_INGLESINA"}};

QStringList keys(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *k : list)
        out.append(QString::fromLatin1(k));
    return out;
}

// The section defaults to "GLOBAL", and texts are cleared so that old translations cannot fall out
// of line with new keys.
void fill(EnumList &list, QStringList k, const char *section = "GLOBAL")
{
    list.Keys = std::move(k);
    list.Texts.clear();
    list.Section = QString::fromLatin1(section);
}

// The lists TranslateEnumLists visits; a list left out here never gets texts.
std::array<EnumList *, 10> allLists()
{
    return {&gMatTypeList, &gRotationList, &gGlassTypeList, &gOrderStateList, &gJobStateList,
            &gDocStateList, &gMachineTypeList, &gShipStateList, &gProgressStateList, &gRackStateList};
}

qsizetype indexOfIgnoringCase(const QStringList &list, const QString &item)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].compare(item, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A code absent from the table clears text; a known code whose key has no text yet also gives an
// empty string, through KeyToText.
template <std::size_t N>
void codeToText(const CodeKey (&table)[N], const EnumList &list, int code, QString &text)
{
    for (const CodeKey &row : table) {
        if (row.code == code) {
            KeyToText(QString::fromLatin1(row.key), list.Keys, list.Texts, text);
            return;
        }
    }
    text.clear();
}

template <std::size_t N>
int textToCode(const CodeKey (&table)[N], const EnumList &list, const QString &text, bool *ok)
{
    // ok is false unless a key matches; 0 is returned on failure, yet 0 is a real job state and
    // glass type code, so only ok tells the cases apart.
    if (ok)
        *ok = false;
    const qsizetype i = indexOfIgnoringCase(list.Texts, text);
    // The index is checked against Keys too, since Texts can be longer than Keys.
    if (i < 0 || i >= list.Keys.size())
        return 0;
    for (const CodeKey &row : table) {
        if (list.Keys[i].compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0) {
            if (ok)
                *ok = true;
            return row.code;
        }
    }
    return 0;
}

} // namespace

void CreateEnumLists()
{
    QStringList materials;
    // Material descriptions are read from index 0 upward until GetDescrTipoMat gives no text, and
    // they serve as the keys.
    for (int32_t i = 0;; ++i) {
        const auto d = corlith::maybeText([i](char *b, int32_t n) { return GetDescrTipoMat(i, b, n); });
        if (!d)
            break;
        materials.append(*d);
    }
    fill(gMatTypeList, materials);
    fill(gRotationList, keys({"RotationXY", "RotationNO"}));
    fill(gGlassTypeList, keys({"TIPO_VETRO_SINGOLO", "TIPO_VETRO_COMPOSTO", "TIPO_VETRO_CAMERA",
                               "TIPO_VETRO_TRIPLO", "TIPO_VETRO_STRUTTURALE", "TIPO_VETRO_INGLESINA",
                               "TIPO_VETRO_NESSUNO"}));
    fill(gOrderStateList, keys({"ORD_DA_LAVORARE", "ORD_IN_LAVORAZIONE", "ORD_COMPLETATO"}));
    // Key order differs from code order ("COM_COMPLETA" is third but has code 4); the code tables
    // keep conversions correct.
    fill(gJobStateList, keys({"COM_DA_OTTIMIZZARE", "COM_INCOMPLETA", "COM_COMPLETA", "COM_OTTIMIZZATA",
                              "COM_TRASMESSA"}));
    fill(gDocStateList, keys({"tBozza", "tEmesso", "tInEvasione", "tEvaso", "tAnnullato"}));
    fill(gMachineTypeList, keys({"TPM_BANCO", "TPM_STRATIFICATO", "TPM_PIEGACANALINA", "TPM_CAM",
                                 "TPM_INGLESINA", "TPM_WATERJET", "TPM_ASM_VETROCAMERA", "TPM_ASM_INTERNO",
                                 "TPM_TAGLIO_BARRE", "TPM_TAGLIO_CERAMICA"}));
    fill(gShipStateList, keys({"ORD_DA_SPEDIRE", "ORD_IN_SPEDIZIONE", "ORD_SPEDITO"}));
    // These keys are translated under the "AvanzProdForm" section instead of "GLOBAL".
    fill(gProgressStateList, keys({"ORDDALAV", "ORDINLAV", "ORDPRONTINOSPED", "ORDPRONTIINSPED"}),
         "AvanzProdForm");
    fill(gRackStateList, keys({"EMPTY_RACK", "FILLING_RACK", "FULL_RACK", "SENDING_RACK", "SEND_RACK",
                               "SELL_RACK", "COMING_RACK", "BUSY_RACK"}));
}

void TranslateEnumLists()
{
    for (EnumList *list : allLists()) {
        list->Texts.clear();
        for (const QString &key : list->Keys)
            list->Texts.append(Translate(list->Section, key));
    }
}

void KeyToText(const QString &key, const QStringList &keys, const QStringList &texts, QString &text)
{
    const qsizetype i = indexOfIgnoringCase(keys, key);
    // A missing key, or a key whose index is beyond texts, gives an empty string.
    text = (i >= 0 && i < texts.size()) ? texts[i] : QString();
}

void OrderStateToText(int code, QString &text) { codeToText(kOrderStates, gOrderStateList, code, text); }
void JobStateToText(int code, QString &text) { codeToText(kJobStates, gJobStateList, code, text); }
void GlassTypeToText(int code, QString &text) { codeToText(kGlassTypes, gGlassTypeList, code, text); }

int TextToOrderState(const QString &text, bool *ok) { return textToCode(kOrderStates, gOrderStateList, text, ok); }
int TextToJobState(const QString &text, bool *ok) { return textToCode(kJobStates, gJobStateList, text, ok); }
int TextToGlassType(const QString &text, bool *ok) { return textToCode(kGlassTypes, gGlassTypeList, text, ok); }

void MatTypeToText(int id, QString &text)
{
    // The material id is turned into a list index first; -1 or an index beyond the texts gives an
    // empty string.
    const int32_t index = GetIndexFromTipoMat(id);
    text = (index != -1 && index < gMatTypeList.Texts.size()) ? gMatTypeList.Texts[index] : QString();
}

int TextToMatType(const QString &text)
{
    // Text that is not found passes -1 to GetIdTipoMat.
    return GetIdTipoMat(int32_t(indexOfIgnoringCase(gMatTypeList.Texts, text)));
}

void RotationToText(const QString &code, QString &text)
{
    // Only the exact codes "XY" and "NO" are known; any other clears text.
    if (code == QLatin1String("XY"))
        KeyToText(QStringLiteral("RotationXY"), gRotationList.Keys, gRotationList.Texts, text);
    else if (code == QLatin1String("NO"))
        KeyToText(QStringLiteral("RotationNO"), gRotationList.Keys, gRotationList.Texts, text);
    else
        text.clear();
}

void TextToRotation(const QString &text, QString &code)
{
    QString key;
    // Texts and keys are swapped here, so the text is found case-insensitively and its key comes
    // back.
    KeyToText(text, gRotationList.Texts, gRotationList.Keys, key);
    if (key == QLatin1String("RotationXY"))
        code = QStringLiteral("XY");
    else if (key == QLatin1String("RotationNO"))
        code = QStringLiteral("NO");
    else
        code.clear();
}
