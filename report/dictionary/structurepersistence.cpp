// Loading and saving the dictionary in the form its StoreMode names.
#include "platform/text/safesave.h"
#include "report/dictionary/dictionaryfiles.h"
#include "report/dictionary/dictionaryresource.h"
#include "report/dictionary/dictionarysource.h"
#include "report/dictionary/dictionarytext.h"
#include "report/dictionary/dictionaryxml.h"
#include "report/dictionary/logging.h"
#include "report/dictionary/structure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Creates the target's folder first so a dictionary path in a folder that does not exist yet can
// still be written. The result of mkpath is not checked, and text::saveFile's result is returned
// unchanged.
sys::Result<void> saveFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return text::saveFile(path, bytes);
}

} // namespace

// Reads the dictionary from the store its StoreMode names, then adds any missing templates. The
// one early return skips the templates: an smPAS dictionary outside design time whose code loader
// did not run.
sys::Result<void> TKCustomDBStructure::Loaded()
{
    qCDebug(lcDictionary) << "TKCustomDBStructure.Loaded";
    sys::Result<void> result;
    switch (StoreMode) {
    case TStoredMode::smRC: result = DoLoadFromRC(); break;
    case TStoredMode::smXML: result = LoadFromXMLFile(); break;
    // LoadFromStructLines returns nothing, so an smDFM load always reports success, even when it
    // reads nothing because StoreStruct is off or the lines were already read.
    case TStoredMode::smDFM: LoadFromStructLines(); break;
    case TStoredMode::smPAS:
        // At design time an smPAS dictionary is read from its XML file. At run time a
        // TKDBStructure is filled by the loader registered for its name. Either run-time branch
        // marks the dictionary modified, so the next DoSaveToXML or DoSaveToRC does not stop at
        // its Modified check.
        if (DictionaryDesignTime()) {
            result = LoadFromXMLFile();
        } else if (auto *self = qobject_cast<TKDBStructure *>(this)) {
            if (!LoadDictionaryFromCode(name(), self)) {
                qCDebug(lcDictionary) << "TKCustomDBStructure.Loaded:EndWithError";
                return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("No dictionary loader ran"), name());
            }
            SetModified(true);
        } else {
            SetModified(true);
        }
        break;
    }
    // This runs after the load so that templates read from the store are kept; DoCreateTemplates
    // only adds the names it does not find.
    DoCreateTemplates();
    qCDebug(lcDictionary) << "TKCustomDBStructure.Loaded:End";
    return result;
}

// smXML and smPAS both write the XML file and then the .pas source, and an XML failure stops
// before the .pas file is written. smDFM writes nothing here: its structure leaves through
// StructProperty.
sys::Result<void> TKCustomDBStructure::WriteState()
{
    switch (StoreMode) {
    case TStoredMode::smRC: return DoSaveToRC();
    case TStoredMode::smXML:
    case TStoredMode::smPAS: {
        auto xml = DoSaveToXML();
        if (!xml)
            return xml;
        return DoSaveToPAS();
    }
    case TStoredMode::smDFM: break;
    }
    return {};
}

// Gives the text form only for an smDFM dictionary with StoreStruct set; in every other case the
// list is empty.
QStringList TKCustomDBStructure::StructProperty() const
{
    QStringList lines;
    if (StoreMode == TStoredMode::smDFM && StoreStruct)
        WriteToText(*this, lines);
    return lines;
}

void TKCustomDBStructure::SetStructProperty(const QStringList &lines)
{
    StructLines = lines;
}

// Copies by a round trip through the text form, so the destination gets exactly what WriteToText
// writes and ReadFromText reads.
void TKCustomDBStructure::AssignTo(TKCustomDBStructure &destination) const
{
    QStringList lines;
    WriteToText(*this, lines);
    ReadFromText(destination, lines);
}

// Gives an empty array when nothing is modified, and clears Modified once the XML has been built.
// A caller that has to keep the changes pending on a failed write must set Modified again itself.
QByteArray TKCustomDBStructure::DoSaveToXMLDocument()
{
    qCDebug(lcDictionary) << "DoSaveToXML (doc : TXMLDocument) before Start";
    if (!Modified())
        return {};
    qCDebug(lcDictionary) << "DoSaveToXML";
    const QByteArray doc = WriteDictionaryXml(*this);
    SetModified(false);
    qCDebug(lcDictionary) << "DoSaveToXML:End";
    return doc;
}

// The file name is the dictionary name plus "_dictionary.xml": a dictionary named "Sales" goes to
// DictionaryFilePath("Sales_dictionary.xml").
sys::Result<void> TKCustomDBStructure::DoSaveToXML()
{
    qCDebug(lcDictionary) << "DoSaveToXML() before Start";
    if (!Modified())
        return {};
    const QString path = DictionaryFilePath(name() + QStringLiteral("_dictionary.xml"));
    // Saved before the call because DoSaveToXMLDocument clears Modified before the bytes reach the
    // disk.
    const bool was = Modified();
    auto saved = saveFile(path, DoSaveToXMLDocument());
    if (!saved) {
        SetModified(was); // nothing was kept: the changes are still to be saved
        return saved;
    }
    qCDebug(lcDictionary).noquote() << "DoSaveToXML: File" + path;
    return {};
}

// Sets Modified before writing, whatever the save's outcome. The source text is written as UTF-8
// to the name plus "_dictionary.pas".
sys::Result<void> TKCustomDBStructure::DoSaveToPAS()
{
    SetModified(true);
    qCDebug(lcDictionary) << "DoSaveToPAS";
    const QString path = DictionaryFilePath(name() + QStringLiteral("_dictionary.pas"));
    auto saved = saveFile(path, WriteDictionarySource(*this).toUtf8());
    qCDebug(lcDictionary) << "DoSaveToPAS:End";
    return saved;
}

sys::Result<void> TKCustomDBStructure::LoadFromXMLDocument(const QByteArray &text)
{
    return ReadDictionaryXml(*this, text);
}

// A missing file is not an error: the dictionary stays as it is and success is returned. Open and
// parse failures name the path.
sys::Result<void> TKCustomDBStructure::LoadFromXMLFile()
{
    const QString path = DictionaryFilePath(name() + QStringLiteral("_dictionary.xml"));
    QFile f(path);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        return sys::makeError(sys::ErrorCode::ReadFailed, QStringLiteral("Cannot read the dictionary"), path);
    auto read = LoadFromXMLDocument(f.readAll());
    if (!read)
        return read.error().withContext(path);
    return {};
}

// At design time the text is pulled out of dictionary.rc in the dictionary folder; at run time it
// comes from the embedded resource. Both are then parsed as XML.
sys::Result<void> TKCustomDBStructure::DoLoadFromRC()
{
    qCDebug(lcDictionary) << "DoLoadFromRC";
    QByteArray text;
    if (DictionaryDesignTime()) {
        const QString path = DictionaryFilePath(QStringLiteral("dictionary.rc"));
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return sys::makeError(sys::ErrorCode::NotFound, QStringLiteral("Cannot open the resource script"), path);
        text = DictionaryTextFromRc(QString::fromUtf8(f.readAll()).split(u'\n'));
    } else {
        auto resource = DictionaryResource();
        if (!resource)
            return resource.error();
        text = *resource;
    }
    auto read = LoadFromXMLDocument(text);
    qCDebug(lcDictionary) << "DoLoadFromRC:End";
    return read;
}

// Writes the XML as resource-script lines to the relative path "dictionary.rc". The lines are
// joined with CRLF and end with one, so three lines give "a\r\nb\r\nc\r\n".
sys::Result<void> TKCustomDBStructure::DoSaveToRC()
{
    qCDebug(lcDictionary) << "DoSaveToRC before start";
    if (!Modified())
        return {};
    qCDebug(lcDictionary) << "DoSaveToRC";
    const QStringList lines = DictionaryRcLines(DoSaveToXMLDocument());
    auto saved = saveFile(QStringLiteral("dictionary.rc"), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    // DoSaveToXMLDocument has already cleared Modified, so a failed write marks it again to keep
    // the changes pending.
    if (!saved)
        SetModified(true);
    qCDebug(lcDictionary) << "DoSaveToRC:End";
    return saved;
}

// StructLoaded makes this run at most once. The operator steps follow the read in this order, on
// the fields just read.
void TKCustomDBStructure::LoadFromStructLines()
{
    if (!StoreStruct || StructLoaded)
        return;
    ReadFromText(*this, StructLines);
    StructLoaded = true;
    ApplyExOperators();
    CompleteDefOperators();
    RefreshOperatorNames();
}
