#pragma once
// Translated texts of coded enumerations: key lists and parallel text lists, with
// converters between code, key and text. Keys are found ignoring case.
#include <QStringList>

/// A key list and its translations (the text at i translates the key at i).
struct EnumList {
    QStringList Keys;
    QStringList Texts;
    QString Section;
};

extern EnumList gMatTypeList;
extern EnumList gRotationList;
extern EnumList gGlassTypeList;
extern EnumList gOrderStateList;
extern EnumList gJobStateList;
extern EnumList gDocStateList;
extern EnumList gMachineTypeList;
extern EnumList gShipStateList;
extern EnumList gProgressStateList;
extern EnumList gRackStateList;

/// Fills the ten key lists (again, replacing what they held).
void CreateEnumLists();
/// Fills each text list with Translate(section, key) of its keys.
void TranslateEnumLists();
/// The text at the key's index (ignoring case); empty when the key is absent.
void KeyToText(const QString &key, const QStringList &keys, const QStringList &texts, QString &text);

void OrderStateToText(int code, QString &text);
void JobStateToText(int code, QString &text);
void GlassTypeToText(int code, QString &text);
/// The code of a translated text; 0 for a text not in the list, with *ok false (so an
/// unknown text can be told from the valid code 0).
int TextToOrderState(const QString &text, bool *ok = nullptr);
int TextToJobState(const QString &text, bool *ok = nullptr);
int TextToGlassType(const QString &text, bool *ok = nullptr);
void MatTypeToText(int id, QString &text);
/// The support library's id for the text's index (-1 when the text is absent).
int TextToMatType(const QString &text);
/// "XY" and "NO" (exact) give their texts; other codes the empty text.
void RotationToText(const QString &code, QString &text);
/// The code of a rotation text; empty when the text is not a rotation.
void TextToRotation(const QString &text, QString &code);
