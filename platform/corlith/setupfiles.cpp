// Settings-file functions of the C interface and Corlith's own options file.
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/setupstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <cstring>

using corlith::IniDocumentRef;
using text::IniDocument;
using text::IniEntry;
using text::IniSection;

namespace {

// Process-wide settings state reached only through state().
struct SetupState {
    QString iniPath;          // empty: the host program's folder
    IniDocumentRef options;   // read on first use
    // Six flags indexed by the CORLITH_FLAG_ constants; the setters below write without a range
    // check, and GetEditorFlag checks the range.
    std::array<int32_t, 6> editorFlags{};
};

SetupState &state()
{
    static SetupState s;
    return s;
}

// Handles are the document, section and entry addresses themselves, cast with no conversion or
// lookup.
IniDocument *doc(CorlithSetup *root) { return corlith::setupDocument(root); }
IniSection *sec(CorlithSection *s) { return reinterpret_cast<IniSection *>(s); }
CorlithSection *handle(IniSection *s) { return reinterpret_cast<CorlithSection *>(s); }
IniEntry *ent(CorlithEntry *e) { return reinterpret_cast<IniEntry *>(e); }
CorlithEntry *handle(IniEntry *e) { return reinterpret_cast<CorlithEntry *>(e); }

// Backslashes become slashes and exactly one trailing slash is ensured, so "C:\data" gives
// "C:/data/" and an empty folder gives "/".
QString withSlash(QString folder)
{
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString hostFolder()
{
    // Follows the /proc/self/exe link to the running program; where it cannot be resolved, the
    // current directory is used instead.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    return target.isEmpty() ? QDir::currentPath() : QFileInfo(target).absolutePath();
}

// Reads the key from the GenGen section of the options. An empty value gives the options file's
// own folder, a relative one is joined to that folder, and an absolute one is used as given. With
// options at /opt/app/velmora.ini, the value "lang\it" gives "/opt/app/lang/it/".
int32_t optionFolder(const char *key, char *buf, int32_t size)
{
    const IniDocumentRef opts = corlith::options();
    const QString base = QFileInfo(opts->origin()).absolutePath();
    const QString value = corlith::optionValue(QStringLiteral("GenGen"), QLatin1String(key))
                              .value_or(QString()).trimmed();
    QString folder = value;
    folder.replace(u'\\', u'/');
    if (folder.isEmpty())
        folder = base;
    else if (QDir::isRelativePath(folder))
        folder = base + u'/' + folder;
    return corlith::giveText(withSlash(QDir::cleanPath(folder)), buf, size);
}

} // namespace

namespace corlith {

// Copies at most size - 1 bytes and always ends them with a zero when size > 0, yet answers the
// full length so the caller can tell the text was cut. A 10-byte text with size 4 writes 3 bytes
// plus the zero and answers 10; a null buf or size <= 0 only answers the length.
int32_t giveText(const QByteArray &utf8, char *buf, int32_t size)
{
    if (buf && size > 0) {
        const auto n = std::min<qsizetype>(utf8.size(), size - 1);
        std::memcpy(buf, utf8.constData(), size_t(n));
        buf[n] = '\0';
    }
    return int32_t(utf8.size());
}

QString iniPath()
{
    SetupState &s = state();
    return withSlash(s.iniPath.isEmpty() ? hostFolder() : s.iniPath);
}

QString resolveIn(const QString &folder, const QString &fileName)
{
    // The exact name wins; when no name matches even loosely, the missing exact path is still
    // answered, so the later read reports not found.
    const QString exact = withSlash(folder) + fileName;
    if (QFileInfo::exists(exact))
        return exact;
    // Files copied from Windows often differ from their names only in letter case.
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString &name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return withSlash(folder) + name;
    }
    return exact;
}

QString resolveInSettings(const QString &fileName)
{
    QString name = fileName;
    name.replace(u'\\', u'/');
    // Any slash, after backslashes are converted, makes the name a path that is used unchanged
    // rather than looked up in the settings folder.
    if (name.contains(u'/'))
        return name;
    return resolveIn(iniPath(), name);
}

IniDocumentRef options()
{
    SetupState &s = state();
    // rc is dropped because readSettings answers an empty document for a missing file, so
    // s.options is set either way and is not read again until SetIniPathSETUP or ReadOpzioniSETUP
    // replaces it.
    if (!s.options) {
        int32_t rc = 0;
        s.options = readSettings(iniPath() + QStringLiteral("velmora.ini"), text::Codec(), rc);
    }
    return s.options;
}

std::optional<QString> optionValue(const QString &section, const QString &key)
{
    const IniDocumentRef opts = options();
    const IniSection *s = opts->section(section);
    const IniEntry *e = s ? s->find(key) : nullptr;
    if (!e)
        return std::nullopt;
    return e->value;
}

} // namespace corlith

int32_t ReadSETUP(CorlithSetup **root, const char *fileName)
{
    if (!root)
        return 2;
    int32_t rc = 0;
    const IniDocumentRef fresh =
        corlith::readSettings(corlith::resolveInSettings(corlith::argText(fileName)), text::Codec(), rc);
    // The new file is read before the old handle is let go, so *root is released even when the
    // read fails, and it always ends up with a document, empty on failure, beside rc 0, 1 or 2.
    if (*root)
        corlith::releaseSetup(*root);
    *root = corlith::shareSetup(fresh);
    return rc;
}

int32_t WriteSETUP(CorlithSetup *root, const char *fileName)
{
    if (!root)
        return 1;
    const QString name = corlith::argText(fileName);
    // No name saves back to the file the document came from; 1 means no path, 2 a failed save.
    const QString path = name.isEmpty() ? doc(root)->origin() : corlith::resolveInSettings(name);
    if (path.isEmpty())
        return 1;
    return doc(root)->save(path).ok() ? 0 : 2;
}

CorlithSetup *DelAllSETUP(CorlithSetup *root)
{
    if (root)
        corlith::releaseSetup(root);
    // Answers null so a caller can write root = DelAllSETUP(root).
    return nullptr;
}

CorlithSetup *RetainSETUP(CorlithSetup *root)
{
    return root ? corlith::retainSetup(root) : nullptr;
}

CorlithSetup *NewSETUP(void)
{
    return corlith::shareSetup(std::make_shared<IniDocument>());
}

int32_t GetPathSETUP(CorlithSetup *root, char *buf, int32_t size)
{
    return root ? corlith::giveText(doc(root)->origin(), buf, size) : -1;
}

int32_t NumSectionsSETUP(CorlithSetup *root)
{
    return root ? int32_t(doc(root)->sections().size()) : 0;
}

CorlithSection *SrcSectionSETUP(CorlithSetup *root, const char *section)
{
    if (!root)
        return nullptr;
    return handle(doc(root)->section(corlith::argText(section)));
}

CorlithSection *NewSectionSETUP(CorlithSetup *root, const char *section)
{
    if (!root)
        return nullptr;
    return handle(doc(root)->appendSection(corlith::argText(section)));
}

// The section text is ignored; the key is looked up only in the section handle s, and -1 means no
// such key.
int32_t ReadStringSETUP(CorlithSection *s, const char * /*section*/, const char *key,
                        char *buf, int32_t size)
{
    if (!s)
        return -1;
    const IniEntry *e = sec(s)->find(corlith::argText(key));
    return e ? corlith::giveText(e->value, buf, size) : -1;
}

int32_t GetSectionNameSETUP(CorlithSection *s, char *buf, int32_t size)
{
    return s ? corlith::giveText(sec(s)->name(), buf, size) : -1;
}

CorlithEntry *FirstEntrySETUP(CorlithSection *s)
{
    if (!s || sec(s)->entries().empty())
        return nullptr;
    return handle(sec(s)->entries().front().get());
}

CorlithEntry *NextEntrySETUP(CorlithSection *s, CorlithEntry *e)
{
    if (!s || !e)
        return nullptr;
    const auto &entries = sec(s)->entries();
    // The entry's stored position is checked against the list, so an entry that no longer sits at
    // that position, or the last entry, gives null.
    const qsizetype next = ent(e)->position + 1;
    if (next >= qsizetype(entries.size()) || entries[size_t(next - 1)].get() != ent(e))
        return nullptr;
    return handle(entries[size_t(next)].get());
}

CorlithEntry *FindEntrySETUP(CorlithSection *s, const char *key)
{
    return s ? handle(sec(s)->find(corlith::argText(key))) : nullptr;
}

CorlithEntry *NewEntrySETUP(CorlithSection *s, const char *key)
{
    return s ? handle(sec(s)->append(corlith::argText(key), QString())) : nullptr;
}

int32_t IsKeySETUP(CorlithEntry *e)
{
    return e && ent(e)->kind == text::IniLineKind::Data ? 1 : 0;
}

int32_t GetDesc(CorlithEntry *e, char *buf, int32_t size)
{
    return e ? corlith::giveText(ent(e)->name, buf, size) : -1;
}

int32_t GetValue(CorlithEntry *e, char *buf, int32_t size)
{
    return e ? corlith::giveText(ent(e)->value, buf, size) : -1;
}

int32_t CopyToStremBlk(CorlithSection *s, CorlithEntry *e, int32_t which, const char *text)
{
    if (!s || !e)
        return -1;
    // which 0 renames the entry, 1 sets its value, and any other number answers -1.
    if (which == 0)
        sec(s)->rename(ent(e), corlith::argText(text));
    else if (which == 1)
        IniSection::setValue(ent(e), corlith::argText(text));
    else
        return -1;
    return 0;
}

int32_t GetIniPathSETUP(char *buf, int32_t size)
{
    return corlith::giveText(corlith::iniPath(), buf, size);
}

void SetIniPathSETUP(const char *folder)
{
    SetupState &s = state();
    s.iniPath = corlith::argText(folder);
    // Dropping the options makes the next options() call read velmora.ini from the new folder; a
    // null or empty folder goes back to the host folder.
    s.options = IniDocumentRef();
}

int32_t GetXelFile(char *buf, int32_t size)
{
    return corlith::giveText(corlith::iniPath() + QStringLiteral("velmora.ini"), buf, size);
}

int32_t ReadOpzioniSETUP(const char *fileName)
{
    int32_t rc = 0;
    // Replaces the options outright; handles given out earlier by GetOpzioniSETUP keep the old
    // document alive until released.
    state().options =
        corlith::readSettings(corlith::resolveInSettings(corlith::argText(fileName)), text::Codec(), rc);
    return rc;
}

CorlithSetup *GetOpzioniSETUP(void)
{
    // Each call adds one handle reference, which the caller gives back with DelAllSETUP.
    return corlith::shareSetup(corlith::options());
}

int32_t GetLinguaPathFull(char *buf, int32_t size) { return optionFolder("LinguaPath", buf, size); }
int32_t GetImportPathFull(char *buf, int32_t size) { return optionFolder("ImportPath", buf, size); }
int32_t GetExportPathFull(char *buf, int32_t size) { return optionFolder("ExportPath", buf, size); }
int32_t GetLWOutPathFull(char *buf, int32_t size) { return optionFolder("LWOutPath", buf, size); }
int32_t GetExternShapePostPPathFull(char *buf, int32_t size)
{
    return optionFolder("ExternShapePostPPath", buf, size);
}

int32_t ExtractFileNameC(const char *path, char *buf, int32_t size)
{
    QString p = corlith::argText(path);
    p.replace(u'\\', u'/');
    // With no slash, lastIndexOf answers -1 and the whole text is kept; a trailing slash gives an
    // empty name.
    return corlith::giveText(p.mid(p.lastIndexOf(u'/') + 1), buf, size);
}

void SetFlagPzDesc(int32_t value) { state().editorFlags[CORLITH_FLAG_PZDESC] = value; }
void SetFlagQuote(int32_t value) { state().editorFlags[CORLITH_FLAG_QUOTE] = value; }
void SetFlagTipoQuote(int32_t value) { state().editorFlags[CORLITH_FLAG_TIPOQUOTE] = value; }
void SetFlagAsta(int32_t value) { state().editorFlags[CORLITH_FLAG_ASTA] = value; }
void SetFlagDimensionePezzo(int32_t value) { state().editorFlags[CORLITH_FLAG_DIMENSIONEPEZZO] = value; }
void SetFlagResiduoType(int32_t value) { state().editorFlags[CORLITH_FLAG_RESIDUOTYPE] = value; }

int32_t GetEditorFlag(int32_t flag)
{
    // -1 also stands for a flag outside 0 to 5.
    if (flag < 0 || flag >= int32_t(state().editorFlags.size()))
        return -1;
    return state().editorFlags[size_t(flag)];
}
