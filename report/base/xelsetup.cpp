/*
 * Reads and writes section/key settings over a chain from the support library, through a base
 * class that holds one chain and file-backed subclasses that decide where that chain comes from
 * and where it is saved. TXelSetup caches the last section looked up and, apart from it, the
 * GLOBAL section; setRoot and WriteString clear these caches whenever the chain or its set of
 * sections changes. TXelFileSetup loads in its constructor unless given NoLoad, which the language
 * and product-file subclasses use so their own Load runs once they are built. Save writes only
 * when some write changed a value, to the path savePath picks.
 */
#include "report/base/xelsetup.h"
#include "report/base/logging.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_text.h"

#include <QFileInfo>
#include <QLoggingCategory>


namespace {

// Names longer than this are cut: ReadSection cuts key names and ReadLangString cuts section and
// key before the lookup, so a 300-character key is read under its first 255 characters.
constexpr int kMaxNameLength = 255;

QByteArray utf8(const QString &s) { return s.toUtf8(); }

// Backslashes become slashes so either separator splits; with none, lastIndexOf gives -1 and the
// whole text is kept. Example: "C:\cfg\a.ini" gives "a.ini", and "a.ini" stays "a.ini".
QString fileNamePart(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p.mid(p.lastIndexOf(u'/') + 1);
}

// Name of the support library's own settings file; an empty name in TXelFileSetup and the own-file
// test in TXelVelmoraIniFile both use its file-name part.
QString xelFile()
{
    return corlith::text([](char *b, int32_t n) { return GetXelFile(b, n); });
}

// Path the support library reports for the given chain; both shared-chain subclasses save there
// instead of under FileName.
QString chainPath(CorlithSetup *root)
{
    return corlith::text([root](char *b, int32_t n) { return GetPathSETUP(root, b, n); });
}

} // namespace

// ---- TXelSetup -------------------------------------------------------------------

TXelSetup::TXelSetup(CorlithSetup *root) : m_root(root) {}

// Drops the reference taken over in the constructor or by setRoot.
TXelSetup::~TXelSetup()
{
    DelAllSETUP(m_root);
}

// The caches point into the old chain, so they are cleared before it is dropped; the next lookup
// then searches the new chain.
void TXelSetup::setRoot(CorlithSetup *root)
{
    m_sectionName.clear();
    m_section = nullptr;
    m_globalSection = nullptr;
    DelAllSETUP(m_root);
    m_root = root;
}

CorlithSection *TXelSetup::sectionFor(const QString &section)
{
    // GLOBAL, in any case, has a cache of its own that survives lookups of other sections; it is
    // searched again when nothing is cached or the cached section has no first entry.
    if (section.toUpper() == QLatin1String("GLOBAL")) {
        if (!m_globalSection || !FirstEntrySETUP(m_globalSection))
            m_globalSection = SrcSectionSETUP(m_root, utf8(section).constData());
        return m_globalSection;
    }
    // Other sections hit the cache only for the same exact, case-sensitive name, so alternating
    // between two sections searches each time; a null result is searched again on every call.
    if (m_sectionName != section || !m_section) {
        m_section = SrcSectionSETUP(m_root, utf8(section).constData());
        m_sectionName = section;
    }
    return m_section;
}

void TXelSetup::ReadSection(const QString &section, QStringList &list)
{
    list.clear();
    // Searched afresh on every call rather than through sectionFor's cache.
    CorlithSection *sec = SrcSectionSETUP(m_root, utf8(section).constData());
    for (CorlithEntry *e = FirstEntrySETUP(sec); e; e = NextEntrySETUP(sec, e)) {
        // Only key entries give lines; the other entries of the section are passed over.
        if (!IsKeySETUP(e))
            continue;
        QString name = corlith::text([e](char *b, int32_t n) { return GetDesc(e, b, n); });
        if (name.isEmpty() || name.startsWith(u'#') || name.startsWith(u'-') || name.startsWith(u'/')
            || name.startsWith(u';'))
            continue;
        // Only the name is cut; the value after the '=' is appended whole.
        name.truncate(kMaxNameLength);
        list.append(name + u'=' + corlith::text([e](char *b, int32_t n) { return GetValue(e, b, n); }));
    }
}

void TXelSetup::ReadString(const QString &section, const QString &key, QString &value, const QString &def)
{
    // Both the section pointer and the section name are passed on; when maybeText yields no value,
    // def is used.
    CorlithSection *sec = sectionFor(section);
    const QByteArray s = utf8(section), k = utf8(key);
    value = corlith::maybeText([&](char *b, int32_t n) {
                return ReadStringSETUP(sec, s.constData(), k.constData(), b, n);
            }).value_or(def);
}

QString TXelSetup::ReadString(const QString &section, const QString &key, const QString &def)
{
    QString value;
    ReadString(section, key, value, def);
    return value;
}

void TXelSetup::ReadLangString(const QString &section, const QString &key, QString &value,
                               const QString &def)
{
    // Cut before the cache lookup, so the cache holds the cut name and the cut forms are what the
    // language reader sees.
    const QString s = section.left(kMaxNameLength), k = key.left(kMaxNameLength);
    CorlithSection *sec = sectionFor(s);
    const QByteArray s8 = utf8(s), k8 = utf8(k);
    value = corlith::maybeText([&](char *b, int32_t n) {
                return ReadStringLANG(sec, s8.constData(), k8.constData(), b, n);
            }).value_or(def);
}

QString TXelSetup::ReadLangString(const QString &section, const QString &key, const QString &def)
{
    QString value;
    ReadLangString(section, key, value, def);
    return value;
}

bool TXelSetup::ReadBool(const QString &section, const QString &key, bool def)
{
    // def is turned into its text so an absent key reads back as def; a present value counts as
    // true only for "TRUE" in any case, so "yes" or "1" give false.
    return ReadString(section, key, def ? QStringLiteral("TRUE") : QStringLiteral("FALSE")).toUpper()
           == QLatin1String("TRUE");
}

int TXelSetup::ReadInteger(const QString &section, const QString &key, int def)
{
    bool ok = false;
    // Blanks around the number are trimmed: " 42 " gives 42, while "4x" or an empty value fails
    // toInt and gives def.
    const int n = ReadString(section, key, QString::number(def)).trimmed().toInt(&ok);
    return ok ? n : def;
}

void TXelSetup::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A write to an object with no chain starts a new one, so writes also work before any Load.
    if (!m_root)
        m_root = NewSETUP();
    const QByteArray s = utf8(section), k = utf8(key), v = utf8(value);
    CorlithSection *sec = SrcSectionSETUP(m_root, s.constData());
    if (!sec) {
        sec = NewSectionSETUP(m_root, s.constData());
        // The caches may hold "no such section".
        m_section = nullptr;
        m_globalSection = nullptr;
    }
    CorlithEntry *e = FindEntrySETUP(sec, k.constData());
    if (!e) {
        e = NewEntrySETUP(sec, k.constData());
    } else if (corlith::text([e](char *b, int32_t n) { return GetValue(e, b, n); }) == value) {
        return;
    }
    CopyToStremBlk(sec, e, 1, v.constData());
    // The only place the flag is set, which Save checks before writing.
    m_modified = true;
}

void TXelSetup::WriteBool(const QString &section, const QString &key, bool b)
{
    WriteString(section, key, b ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void TXelSetup::WriteInteger(const QString &section, const QString &key, int n)
{
    WriteString(section, key, QString::number(n));
}

bool TXelSetup::IsLoaded() const
{
    return NumSectionsSETUP(m_root) > 0;
}

// ---- TXelFileSetup ---------------------------------------------------------------

TXelFileSetup::TXelFileSetup(const QString &fileName, NoLoad)
{
    // An empty name takes only the file-name part of the support library's own file, so the kept
    // name carries no directory.
    m_fileName = fileName.isEmpty() ? fileNamePart(xelFile()) : fileName;
}

TXelFileSetup::TXelFileSetup(const QString &fileName) : TXelFileSetup(fileName, NoLoad{})
{
    // Qualified call: during construction this is TXelFileSetup's Load in any case; subclasses
    // with a Load of their own use the NoLoad constructor and call it themselves.
    TXelFileSetup::Load();
}

TXelFileSetup::~TXelFileSetup() = default;

void TXelFileSetup::SetFileName(const QString &name)
{
    // The same name does nothing, so no save or reload happens.
    if (name == m_fileName)
        return;
    // Saved under the old name first, so pending changes go to the file they were read from; then
    // the new file is read into a fresh chain.
    Save();
    m_fileName = name;
    Load();
}

void TXelFileSetup::Load()
{
    if (m_fileName.isEmpty())
        return;
    CorlithSetup *root = nullptr;
    // The read fills a new chain that setRoot takes over, dropping the old chain and the caches;
    // Modified is cleared as the chain now matches the file.
    ReadSETUP(&root, utf8(m_fileName).constData());
    setRoot(root);
    setModified(false);
}

QString TXelFileSetup::savePath() const
{
    return m_fileName;
}

bool TXelFileSetup::Save()
{
    // An empty name means nothing was loaded, so success is reported without writing.
    if (m_fileName.isEmpty())
        return true;
    bool ok = true;
    if (Modified()) {
        const QString path = savePath();
        // WriteSETUP returning zero counts as success; an empty save path fails without writing.
        ok = !path.isEmpty() && WriteSETUP(Root(), utf8(path).constData()) == 0;
        if (!ok)
            qCWarning(lcBase).noquote() << "settings not saved to" << path;
    }
    // Cleared even after a failed write, so a later Save or the destructor does not try again; the
    // false result and the warning are all that remain.
    setModified(false);
    return ok;
}

// ---- TXelIniFile -----------------------------------------------------------------

TXelIniFile::TXelIniFile(const QString &fileName) : TXelFileSetup(fileName) {}

TXelIniFile::~TXelIniFile()
{
    // Saves pending changes when the object goes, which TXelFileSetup itself does not do.
    Save();
}

// ---- TXelLangIniFile -------------------------------------------------------------

TXelLangIniFile::TXelLangIniFile(const QString &fileName) : TXelFileSetup(fileName, NoLoad{})
{
    TXelLangIniFile::Load();
    // Charset comes from the character-set name of the support library's default language, mapped
    // through CharsetFromName, so an unknown name gives 1.
    const int32_t index = GetDefLangIndex();
    Charset = CharsetFromName(
        corlith::text([index](char *b, int32_t n) { return GetLangCharSetFromIndex(index, b, n); }));
}

TXelLangIniFile::~TXelLangIniFile() = default;

void TXelLangIniFile::Load()
{
    if (FileName().isEmpty())
        return;
    // The support library is switched only when its current language file differs, so an unchanged
    // name reuses the chain it already holds.
    const QString current = corlith::text([](char *b, int32_t n) { return GetLangFile(b, n); });
    if (FileName() != current)
        SetLangFile(utf8(FileName()).constData());
    // This object works on the shared language chain, so writes through it reach the support
    // library at once.
    setRoot(GetLangSETUP());
    setModified(false);
}

QString TXelLangIniFile::savePath() const
{
    // The chain knows the file it was read from; the bare name alone does not.
    return chainPath(Root());
}

unsigned char TXelLangIniFile::CharsetFromName(const QString &name)
{
    struct Row { const char *name; unsigned char value; };
    static constexpr Row rows[] = {
        {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},     {"SYMBOL_CHARSET", 2},
        {"MAC_CHARSET", 77},        {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},
        {"JOHAB_CHARSET", 130},     {"GB2312_CHARSET", 134},    {"CHINESEBIG5_CHARSET", 136},
        {"GREEK_CHARSET", 161},     {"TURKISH_CHARSET", 162},   {"VIETNAMESE_CHARSET", 163},
        {"HEBREW_CHARSET", 177},    {"ARABIC_CHARSET", 178},    {"BALTIC_CHARSET", 186},
        {"RUSSIAN_CHARSET", 204},   {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238},
        {"OEM_CHARSET", 255},
    };
    // Names are compared ignoring case; any text not in the table falls through to 1, the same
    // value as DEFAULT_CHARSET.
    for (const Row &row : rows) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.value;
    }
    return 1;
}

// ---- TXelVelmoraIniFile ----------------------------------------------------------

TXelVelmoraIniFile::TXelVelmoraIniFile(const QString &fileName) : TXelFileSetup(fileName, NoLoad{})
{
    TXelVelmoraIniFile::Load();
}

TXelVelmoraIniFile::~TXelVelmoraIniFile()
{
    Save();
}

void TXelVelmoraIniFile::Load()
{
    if (FileName().isEmpty())
        return;
    // Compared by file-name part, ignoring case, so a path in another directory with the same file
    // name as the support library's own file still counts as own.
    const bool own = fileNamePart(FileName()).toLower() == fileNamePart(xelFile()).toLower();
    // The options chain is read from FileName only when the file is not the own one and exists;
    // otherwise the chain the support library already holds is taken as it is.
    if (!own && QFileInfo::exists(FileName()))
        ReadOpzioniSETUP(utf8(FileName()).constData());
    // The shared options chain becomes this object's root whether or not anything was read.
    setRoot(GetOpzioniSETUP());
    setModified(false);
}

QString TXelVelmoraIniFile::savePath() const
{
    // Saving under FileName would copy the support library's options over a file
    // they were not read from (FileName may name a file that did not exist).
    return chainPath(Root());
}
