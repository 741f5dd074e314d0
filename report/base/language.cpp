#include "report/base/language.h"
#include "report/base/logging.h"
#include "report/base/baseerror.h"

#include "report/base/inisetup.h"
#include "report/base/messages.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_text.h"
#include "platform/system/commandline.h"

#include <QLoggingCategory>

#include <stdexcept>


// Owned here: LoadLanguage replaces it and FreeLanguage releases it. While it is null, every
// lookup answers its fall-back without touching a file.
std::unique_ptr<TXelLangIniFile> gLangIniFile;

namespace {

constexpr int kMaxRedirections = 8;
const QString kGlobal = QStringLiteral("GLOBAL");

// Keeps the text after the last slash or backslash. A path with neither comes back whole, since
// lastIndexOf gives -1 and mid(0) is the full string.
QString fileNamePart(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p.mid(p.lastIndexOf(u'/') + 1);
}

bool hasSwitch(const char *sw)
{
    return ParamIndex(QLatin1String(sw)) >= 0;
}

// The lookup; answers whether the text was found in the file (directly or through
// its redirections), so that a redirect is replaced only by a text really found.
bool lookup(const QString &section, const QString &key, const QString &def, QString &result, int depth)
{
    const bool caption = hasSwitch("-caption");
    if (!gLangIniFile) {
        result = caption ? key : def;
        return false;
    }
    // ReadLangString leaves the sentinel when an entry is missing, so value stays equal to it
    // until one of the four reads finds text.
    const QString sentinel = GetLangDefaultStr();
    QString value = sentinel;
    const std::pair<const QString *, const QString *> reads[] = {
        {&section, &key}, {&kGlobal, &key}, {&section, &def}, {&kGlobal, &def}};
    // Reads stop at the first hit, in this order: the key in its section, the key in GLOBAL, then
    // the default used as a key in the section and then in GLOBAL.
    for (const auto &[s, k] : reads) {
        gLangIniFile->ReadLangString(*s, *k, value, sentinel);
        if (value != sentinel)
            break;
    }
    bool found = value != sentinel;

    // With -itaini, each miss is also recorded in captions.ini in the settings folder; a failed
    // save throws BaseError.
    if (!found && hasSwitch("-itaini")) {
        TXelIniFile captions(GetSetupPath() + QStringLiteral("captions.ini"));
        captions.WriteString(section, key, def);
        if (!captions.Save())
            throw BaseError(QStringLiteral("captions.ini cannot be written in the settings folder"));
    }

    if (value == QLatin1String("??")) {
        value.clear();
    } else if (value.size() > 2 && value.startsWith(QLatin1String("??")) && depth < kMaxRedirections) {
        QString sub;
        const bool subFound = lookup(section, value.mid(2), def, sub, depth + 1);
        value = sub;
        // An unresolved redirect keeps its entry: writing the fall-back text over it
        // would lose the redirect when the file is next saved.
        if (subFound && (sub.size() < 2 || !sub.startsWith(QLatin1String("??"))))
            gLangIniFile->WriteString(section, key, sub);
        found = subFound;
    }

    // Still unresolved: normally the default comes back with a leading "?" (def "Save" gives
    // "?Save"). That result no longer equals the sentinel, so the write below runs only under
    // -noini or -caption, and never for GLOBAL.
    const bool noini = hasSwitch("-noini");
    if (!noini && !caption && value == sentinel)
        value = u'?' + def;
    if (section != kGlobal && value == sentinel) {
        value = u'?' + (caption ? key : def);
        gLangIniFile->WriteString(section, key, value);
    }
    result = value;
    return found;
}

} // namespace

// A missing object, or one that create asks for, is made anew; otherwise the existing one is
// pointed at the new name. The message table is refreshed only when the file has sections, so a
// failed load leaves the old texts in place.
bool LoadLanguage(const QString &file, bool create)
{
    const QString name = fileNamePart(file);
    if (create || !gLangIniFile)
        gLangIniFile = std::make_unique<TXelLangIniFile>(name);
    if (gLangIniFile->FileName() != name)
        gLangIniFile->SetFileName(name);
    if (!gLangIniFile->IsLoaded()) {
        qCWarning(lcBase).noquote() << "language file" << name << "holds no sections";
        return false;
    }
    LoadMsgTexts(QStringLiteral("Messaggi"));
    return true;
}

bool LanguageLoaded()
{
    return gLangIniFile != nullptr;
}

void FreeLanguage()
{
    gLangIniFile.reset();
}

QString GetLangDefaultStr()
{
    // Fetched from the support library once, on the first call, through a buffer callback; later
    // calls reuse that copy.
    static const QString sentinel = corlith::text([](char *b, int32_t n) { return GetDefLangDefStr(b, n); });
    return sentinel;
}

bool SameLangFile(QString &remembered)
{
    // The comparison is exact, so remembered must hold an upper-cased name to match. It is
    // overwritten whether or not the names match.
    const QString current =
        fileNamePart(corlith::text([](char *b, int32_t n) { return GetLangFile(b, n); })).toUpper();
    const bool same = remembered == current;
    remembered = current;
    return same;
}

void LangLookup(const QString &section, const QString &key, const QString &def, QString &result, int depth)
{
    // Drops the found flag, which lookup needs only to decide on redirect write-back.
    lookup(section, key, def, result, depth);
}

QString TranslateDef(const QString &section, const QString &key, const QString &def)
{
    // An empty key skips the lookup entirely, so nothing is written to the language file or to
    // captions.ini.
    if (key.isEmpty())
        return def;
    QString result;
    lookup(section, key, def, result, 0);
    return result;
}

QString Translate(const QString &section, const QString &key)
{
    return TranslateDef(section, key, key);
}

QString WriteLangText(const QString &section, const QString &key, const QString &value)
{
    // Without a language file nothing is stored, yet value is still answered.
    if (gLangIniFile) {
        gLangIniFile->WriteString(section, key, value);
        gLangIniFile->Update();
    }
    return value;
}
