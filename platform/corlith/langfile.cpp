// Language-file functions of the C interface.
#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_text.h"
#include "platform/corlith/logging.h"
#include "platform/corlith/setupstate.h"

#include <QFileInfo>

using corlith::IniDocumentRef;

namespace {

// One supported language: its code, display name, language file name and character set name.
struct Language {
    const char *code;
    const char *name;
    const char *file;
    const char *charset;
};

// Positions in this table are the language indices used by the index functions and
// GetDefLangIndex; entry 0 is the fallback.
constexpr Language kLanguages[] = {
    {"ITA", "Italiano", "Italiano.ini", "ANSI_CHARSET"},
    {"ENG", "English", "English.ini", "ANSI_CHARSET"},
    {"ESP", "Español", "Espanol.ini", "ANSI_CHARSET"},
    {"FRA", "Français", "Francais.ini", "ANSI_CHARSET"},
    {"DEU", "Deutsch", "Deutsch.ini", "ANSI_CHARSET"},
    {"POL", "Polski", "Polski.ini", "EASTEUROPE_CHARSET"},
    {"RUS", "Русский", "Russian.ini", "RUSSIAN_CHARSET"},
};
constexpr int32_t kLanguageCount = int32_t(std::size(kLanguages));

// A value no language file holds: it contains bytes no text line can carry.
constexpr char kNotFound[] = "\x01#NOTFOUND#\x01";

struct LangState {
    QString file;        // as set; empty before SetLangFile
    IniDocumentRef doc;  // read on first use
};

LangState &state()
{
    static LangState s;
    return s;
}

// Null for any index outside 0 to kLanguageCount - 1.
const Language *language(int32_t index)
{
    return index >= 0 && index < kLanguageCount ? &kLanguages[index] : nullptr;
}

// The code page of a language file: its language's charset, else the user's language's.
text::Codec codecFor(const QString &fileName)
{
    // Backslashes become slashes so that only the bare file name is compared. For example,
    // "C:\\lang\\POLSKI.INI" matches "Polski.ini" case-insensitively and picks EASTEUROPE_CHARSET.
    // A name matching no entry keeps the default language, which is never null because
    // GetDefLangIndex only returns table indices.
    const QString bare = QFileInfo(QString(fileName).replace(u'\\', u'/')).fileName();
    const Language *lang = language(GetDefLangIndex());
    for (const Language &l : kLanguages) {
        if (bare.compare(QLatin1String(l.file), Qt::CaseInsensitive) == 0)
            lang = &l;
    }
    const QString charset = QLatin1String(lang->charset);
    text::Codec codec(text::Codec::codePageOfCharset(charset));
    // An undecodable charset is only logged; the codec is still returned.
    if (!codec.isValid())
        qCWarning(lcCorlith).noquote()
            << "character set" << charset << "cannot be decoded here; reading" << fileName << "as windows-1252";
    return codec;
}

// The file set by SetLangFile, or the default language's file when none is set.
QString currentFile()
{
    const LangState &s = state();
    return s.file.isEmpty() ? QString::fromUtf8(language(GetDefLangIndex())->file) : s.file;
}

// A name containing a slash is used as a path as given; a bare name is looked up in the language
// directory. The document is replaced and readSettings' code is returned.
int32_t readLanguage(const QString &fileName)
{
    QString name = fileName;
    name.replace(u'\\', u'/');
    const QString path = name.contains(u'/')
                             ? name
                             : corlith::resolveIn(corlith::text([](char *b, int32_t n) {
                                                      return GetLinguaPathFull(b, n);
                                                  }),
                                                  name);
    int32_t rc = 0;
    state().doc = corlith::readSettings(path, codecFor(name), rc);
    return rc;
}

// Copies the chosen field of the indexed entry into buf; the member pointer selects which field.
// Returns -1 for an index outside the table.
int32_t languageField(int32_t index, const char *Language::*field, char *buf, int32_t size)
{
    const Language *l = language(index);
    return l ? corlith::giveText(QByteArray(l->*field), buf, size) : -1;
}

} // namespace

int32_t GetLangFile(char *buf, int32_t size)
{
    return corlith::giveText(currentFile(), buf, size);
}

// An empty or null name drops the loaded document and returns 0, so the next GetLangSETUP reads
// the default language's file.
int32_t SetLangFile(const char *fileName)
{
    state().file = corlith::argText(fileName);
    if (state().file.isEmpty()) {
        state().doc = IniDocumentRef();
        return 0;
    }
    return readLanguage(state().file);
}

// Reads lazily on first use; the result code of that read is discarded here.
CorlithSetup *GetLangSETUP(void)
{
    if (!state().doc)
        readLanguage(currentFile());
    return corlith::shareSetup(state().doc);
}

int32_t ReadStringLANG(CorlithSection *sec, const char *section, const char *key,
                       char *buf, int32_t size)
{
    return ReadStringSETUP(sec, section, key, buf, size);
}

// Takes option "Lingua" of section "GenGen" and matches it case-insensitively against each entry's
// code, name, file name and file base name. For example, "eng", "English" and "english.ini" all
// give 1. An empty or unmatched value gives 0.
int32_t GetDefLangIndex(void)
{
    const QString wanted = corlith::optionValue(QStringLiteral("GenGen"), QStringLiteral("Lingua"))
                               .value_or(QString()).trimmed();
    if (wanted.isEmpty())
        return 0;
    for (int32_t i = 0; i < kLanguageCount; ++i) {
        const Language &l = kLanguages[i];
        const QString file = QString::fromUtf8(l.file);
        if (wanted.compare(QLatin1String(l.code), Qt::CaseInsensitive) == 0
            || wanted.compare(QString::fromUtf8(l.name), Qt::CaseInsensitive) == 0
            || wanted.compare(file, Qt::CaseInsensitive) == 0
            || wanted.compare(QFileInfo(file).completeBaseName(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

int32_t GetNumLang(void) { return kLanguageCount; }

int32_t GetLangCharSetFromIndex(int32_t index, char *buf, int32_t size)
{
    return languageField(index, &Language::charset, buf, size);
}

int32_t GetLangCodeFromIndex(int32_t index, char *buf, int32_t size)
{
    return languageField(index, &Language::code, buf, size);
}

int32_t GetLangNameFromIndex(int32_t index, char *buf, int32_t size)
{
    return languageField(index, &Language::name, buf, size);
}

int32_t GetLangFileFromIndex(int32_t index, char *buf, int32_t size)
{
    return languageField(index, &Language::file, buf, size);
}

// Copies the kNotFound marker into buf through giveText, the same way as the other text getters.
int32_t GetDefLangDefStr(char *buf, int32_t size)
{
    return corlith::giveText(QByteArray(kNotFound), buf, size);
}
