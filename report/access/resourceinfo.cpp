/*
 * Reads the forms stored in a program or library file and turns them into object trees.
 * TResourceInfo::Open loads the file's resource section, EnumerateForms converts each form stream
 * into its text form, and AddForm wraps that text in a TDfm. TDfm::Parse then reads the text into
 * a tree: TVCLObject::fill copies names, classes and children, and TVCLProperyList::Parse splits
 * each object's property block into name and value pairs. Forms, objects and properties are owned
 * through unique_ptr by their containers, so closing or clearing a reader frees every tree below
 * it.
 */
#include "report/access/resourceinfo.h"
#include "report/access/logging.h"

#include "platform/components/elfsection.h"
#include "platform/components/formresourceblob.h"
#include "platform/components/formstream.h"
#include "platform/components/formtext.h"
#include "report/base/baseerror.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Removes blanks and line breaks outside single quotes; the quotes stay.
QString withoutBlanks(QStringView text)
{
    // Example: " 'A b' " becomes "'A b'", because only the blank inside the quotes is kept.
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u' ' || isLineBreak(c)))
            continue;
        out += c;
    }
    return out;
}

// The position just past the bracket that closes the one at open, brackets inside single
// quotes not counted; the end of text when it is never closed.
qsizetype pastClosing(const QString &text, qsizetype open)
{
    const QChar opening = text.at(open);
    // Any opening character other than '(' or '{' is treated as '<' and is closed by '>'.
    const QChar closing = opening == u'(' ? u')' : opening == u'{' ? u'}' : u'>';
    // Depth starts at 0 and the first character counted is the opening bracket itself, so it
    // reaches 1 at once. Example: "(a(b)c)" from position 0 returns 7, the position just past the
    // outer ')'.
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && c == opening) {
            ++depth;
        } else if (!quoted && c == closing && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// The property block of an object as the text form writes it.
QString propertyBlock(const std::vector<components::FormProperty> &properties)
{
    QString out;
    // Each property is written back as "  name = value" on its own line, which is the layout that
    // TVCLProperyList::Parse expects to read.
    for (const components::FormProperty &p : properties)
        out += QStringLiteral("  ") + p.name + QStringLiteral(" = ") + p.value.toText() + u'\n';
    return out;
}

[[noreturn]] void loadingFailed(const QString &file, int error)
{
    throw BaseError(QStringLiteral("An error ocurred loading file %1, it may not be an executable module; Err: %2")
                        .arg(file)
                        .arg(error));
}

} // namespace

void TVCLProperyList::Parse(const QString &text, quint8 skipFlags)
{
    // The list is emptied first, so parsing again replaces the earlier items rather than adding to
    // them.
    m_text = text;
    m_items.clear();
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype equals = text.indexOf(u'=', pos);
        if (equals < 0)
            break;
        // The property name runs back from '=' to the start of its line. The walk stops at pos so
        // that it never reaches back into the value of the previous property.
        qsizetype lineStart = equals;
        while (lineStart > pos && !isLineBreak(text.at(lineStart - 1)))
            --lineStart;
        qsizetype lineEnd = equals;
        while (lineEnd < text.size() && !isLineBreak(text.at(lineEnd)))
            ++lineEnd;

        auto property = std::make_unique<TVCLProperty>();
        property->Name = withoutBlanks(QStringView(text).mid(lineStart, equals - lineStart));
        // The last character of the line that is not a blank decides the kind. A line ending in
        // '(', '{' or '<' opens a value that may span several lines.
        qsizetype open = lineEnd - 1;
        while (open > equals && text.at(open).isSpace())
            --open;
        const QChar last = open > equals ? text.at(open) : QChar();
        if (last == u'(' || last == u'{' || last == u'<') {
            // Example: for "Items = (\n 'a'\n 'b')", the value runs to the matching ')' and
            // becomes "('a''b')" once the blanks and line breaks are removed.
            const qsizetype end = pastClosing(text, open);
            const QStringView raw = QStringView(text).mid(open, end - open);
            if (last == u'(') {
                property->Kind = TVCLProperty::List;
                property->Value = (skipFlags & SkipListValues) ? QStringLiteral("<skipped>") : withoutBlanks(raw);
            } else if (last == u'{') {
                property->Kind = TVCLProperty::Binary;
                property->Value = (skipFlags & SkipBinaryValues) ? QStringLiteral("<skipped>") : withoutBlanks(raw);
            } else {
                // A collection's items are not values of the object.
                property->Kind = TVCLProperty::Collection;
                property->Value = QStringLiteral("<>");
            }
            // Parsing resumes after the closing bracket, so any '=' inside a multi-line value is
            // never read as a new property.
            pos = end;
        } else {
            property->Value = withoutBlanks(QStringView(text).mid(equals + 1, lineEnd - equals - 1));
            pos = lineEnd;
        }
        m_items.push_back(std::move(property));
    }
}

TVCLProperty *TVCLProperyList::Find(const QString &name) const
{
    for (const auto &p : m_items) {
        // Names are compared ignoring case, so "caption" finds "Caption". When two properties
        // share a name, the earlier one is returned.
        if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

TVCLProperty *TVCLProperyList::Items(int i) const
{
    return i >= 0 && i < Count() ? m_items[size_t(i)].get() : nullptr;
}

TVCLObject::~TVCLObject() = default;

TVCLObject *TVCLObject::FindObject(const QString &name)
{
    if (m_name == name)
        return this;
    for (const auto &child : m_children) {
        if (TVCLObject *found = child->FindObject(name))
            return found;
    }
    return nullptr;
}

int TVCLObject::AddChild(std::unique_ptr<TVCLObject> child)
{
    // The child is given its parent before it is moved into the list.
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return int(m_children.size()) - 1;
}

TVCLObject *TVCLObject::Children(int i) const
{
    return i >= 0 && i < ChildCount() ? m_children[size_t(i)].get() : nullptr;
}

void TVCLObject::fill(const components::FormObject &tree, quint8 skipFlags)
{
    // Clearing the children first lets the same object be filled again without keeping duplicate
    // children.
    m_children.clear();
    SetName(tree.name);
    SetClassName(tree.className);
    m_inherited = tree.kind == components::FormObject::Kind::Inherited;
    // The properties are first rebuilt as text and then parsed, so a tree and a form text both
    // reach the same parser.
    m_properties.Parse(propertyBlock(tree.properties), skipFlags);
    for (const components::FormObject &childTree : tree.children) {
        auto child = std::make_unique<TVCLObject>();
        child->fill(childTree, skipFlags);
        AddChild(std::move(child));
    }
}

TDfm::TDfm(TResourceInfo *owner, const QByteArray &text, quint8 skipFlags)
    : m_owner(owner), m_text(text), m_skipFlags(skipFlags)
{
}

void TDfm::Parse()
{
    sys::Result<components::FormObject> tree = components::parseFormText(m_text);
    if (!tree)
        throw BaseError(QStringLiteral("Form %1: %2").arg(Name(), tree.error().toString()));
    // A failure throws before fill runs, which leaves the object's name, class and children as
    // they were.
    fill(*tree, m_skipFlags);
}

TResourceInfo::~TResourceInfo()
{
    // Clear runs separately from Close because Close does nothing when no file is open. Forms
    // added through AddForm without Open would otherwise be kept.
    Clear();
    Close();
}

void TResourceInfo::Open()
{
    // Any earlier file is closed first, which drops its forms and resources. m_open becomes true
    // only after both reads succeed.
    Close();
    sys::Result<QByteArray> section = components::elfSectionOfFile(FileName, components::resourceSectionName);
    if (!section) {
        qCDebug(lcAccess).noquote() << "cannot read" << FileName << "as a program file:" << section.error().toString();
        const sys::ErrorCode code = section.error().code;
        // The read failure is mapped to a system error number for the message: not found gives
        // ENOENT, a failed read gives EACCES, and any other failure gives ENOEXEC.
        loadingFailed(FileName, code == sys::ErrorCode::NotFound ? ENOENT
                                : code == sys::ErrorCode::ReadFailed ? EACCES
                                                                      : ENOEXEC);
    }
    sys::Result<std::vector<components::ResourceEntry>> entries = components::readResourceSection(*section);
    if (!entries)
        throw BaseError(QStringLiteral("The resources of %1 are unreadable: %2").arg(FileName, entries.error().toString()));
    m_resources = std::move(*entries);
    m_open = true;
}

void TResourceInfo::EnumerateForms()
{
    // Without an open file there are no resources to scan, so nothing is added.
    if (!m_open)
        return;
    for (const components::ResourceEntry &entry : m_resources) {
        if (entry.type != QLatin1String("RCDATA") || !components::isFormStream(entry.data))
            continue;
        sys::Result<components::FormObject> tree = components::readFormStream(entry.data);
        if (!tree)
            throw BaseError(QStringLiteral("Form %1 of %2: %3").arg(entry.name, FileName, tree.error().toString()));
        // Forms added before a broken stream remain in the list when the scan throws.
        AddForm(entry.name, components::formToText(*tree));
    }
}

void TResourceInfo::AddForm(const QString &name, const QByteArray &text)
{
    auto form = std::make_unique<TDfm>(this, text, SkipFlags);
    form->SetName(name);
    form->SetClassName(name);
    // OnForm runs before the form is parsed, so a listener hears of a form even when its parsing
    // later throws.
    if (OnForm)
        OnForm(this, name);
    TDfm *added = form.get();
    // The form joins the list before it is parsed. If Parse throws, it stays there, named after
    // its resource but without properties or children.
    m_forms.push_back(std::move(form));
    added->Parse();
}

void TResourceInfo::Close()
{
    if (!m_open)
        return;
    Clear();
    m_resources.clear();
    m_open = false;
}

void TResourceInfo::Clear()
{
    m_forms.clear();
}

TDfm *TResourceInfo::Forms(int i) const
{
    return i >= 0 && i < Count() ? m_forms[size_t(i)].get() : nullptr;
}
