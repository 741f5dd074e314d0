/*
 * Turns an object tree into XML text. WriteToString builds an in-memory XmlNode tree from the
 * root. WriteComponent writes each object through WriteObject (its ID, its ClassName and the
 * stored properties its mappers give), then recurses into named child controls, owned components
 * and action-list actions that have no identifier yet. Component-valued properties and
 * already-identified list items become RefID references. A reference whose object has no
 * identifier yet is queued in m_pending, and resolvePending settles it once the whole tree is
 * written or drops it. The node tree is then serialized with two-space indentation, and
 * WriteToFile saves that text encoded in the code page.
 */
#include "report/base/xmlwriter.h"
#include "report/base/logging.h"

#include "report/base/xmlmappers.h"

#include "platform/components/actions.h"
#include "platform/components/classregistry.h"
#include "platform/components/collection.h"
#include "platform/components/lists.h"
#include "platform/text/codec.h"
#include "platform/text/safesave.h"

#include <QAction>
#include <QLoggingCategory>
#include <QWidget>
#include <QXmlStreamWriter>


// The document is built in memory first, since references are completed at the end.
struct XmlNode {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<std::unique_ptr<XmlNode>> children;
    // The node this one was added to; a pending reference keeps it as the holder from which an
    // unresolved node is removed.
    XmlNode *parent = nullptr;

    // Children are held by unique_ptr, so the returned reference and pointers kept in m_pending
    // stay valid while the vector grows.
    XmlNode &add(const QString &childName)
    {
        auto node = std::make_unique<XmlNode>();
        node->name = childName;
        node->parent = this;
        children.push_back(std::move(node));
        return *children.back();
    }
    // Replacing an existing key in place keeps each key once and keeps attributes in first-set
    // order, so the output stays the same from run to run.
    void setAttribute(const QString &key, const QString &value)
    {
        for (auto &a : attributes) {
            if (a.first == key) {
                a.second = value;
                return;
            }
        }
        attributes.append({key, value});
    }
    // Frees the child, so any pointer still held to it dangles afterwards.
    void remove(const XmlNode *child)
    {
        std::erase_if(children, [child](const std::unique_ptr<XmlNode> &c) { return c.get() == child; });
    }
    void write(QXmlStreamWriter &out) const
    {
        out.writeStartElement(name);
        for (const auto &[key, value] : attributes)
            out.writeAttribute(key, value);
        if (!text.isEmpty())
            out.writeCharacters(text);
        for (const auto &child : children)
            child->write(out);
        out.writeEndElement();
    }
};

namespace {

// Components (forms, controls, actions and the layer's own) against plain objects
// such as lists, collections and their items.
bool isComponent(const QObject *object)
{
    // Null answers false; an object counts when it has an owner, is a widget, is a Component or is
    // a QAction.
    return object && (components::owner(object) || object->isWidgetType() || qobject_cast<const components::Component *>(object)
                      || qobject_cast<const QAction *>(object));
}

// A widget with a child container answers the container's widget components; any other object
// answers those QObject children that are widgets and have an owner.
QList<QObject *> childControls(QObject *object)
{
    QList<QObject *> result;
    if (components::ChildContainer *container = components::childContainer(object); container && object->isWidgetType()) {
        for (QObject *child : container->childComponents()) {
            if (child->isWidgetType())
                result.append(child);
        }
        return result;
    }
    // Only components: a Qt widget's own inner widgets are no controls of the form.
    for (QObject *child : object->children()) {
        if (child->isWidgetType() && components::owner(child))
            result.append(child);
    }
    return result;
}

// The dump in the code page: characters it lacks go as character references of their
// code points (a pair of surrogates is one character), so nothing is lost.
QByteArray codePageBytes(const QString &text)
{
    const text::Codec codec;
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a high surrogate directly followed by a low one is a pair; a lone surrogate is
        // tested and referenced on its own.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString one = text.mid(i, pair ? 2 : 1);
        bool ok = true;
        codec.encode(one, &ok);
        const char32_t code = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        // For example, U+1F600 arrives as two surrogates, is tested as one string and, if the
        // codec lacks it, becomes "&#128512;".
        safe += ok ? one : QStringLiteral("&#%1;").arg(quint32(code));
        if (pair)
            ++i;
    }
    // Everything unencodable is now an ASCII reference, so this second encode keeps all of the
    // text.
    return codec.encode(safe);
}

} // namespace

// m_own always exists, so effective() always has a dictionary to fall back on.
TXDnXmlWriter::TXDnXmlWriter(QObject *owner) : components::Component(owner), m_own(std::make_unique<TXDnXmlDictionary>()) {}

TXDnXmlWriter::~TXDnXmlWriter() = default;

void TXDnXmlWriter::SetDictionary(TXDnXmlDictionary *dictionary)
{
    // m_dictionary is a QPointer, so once that dictionary is freed it reads null and effective()
    // falls back to m_own.
    m_dictionary = dictionary;
    if (dictionary)
        freeNotification(dictionary);
}

TXDnXmlDictionary &TXDnXmlWriter::effective() const
{
    return m_dictionary ? *m_dictionary : *m_own;
}

QString TXDnXmlWriter::WriteToString(QObject *root)
{
    XmlNode document;
    document.name = TopNodeName;
    // Only the own dictionary is reset. An external dictionary keeps its entries across calls, so
    // owned components it already knows are skipped and list items it knows become references.
    m_own->Clear();
    m_pending.clear();
    WriteComponent(root, document, nullptr);
    // Has to follow the whole tree walk, because a reference may name an object that is written
    // later in the walk.
    resolvePending();

    QString text;
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(2);
    document.write(out);
    // The formatter puts a line break before the first element and none after the last.
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    // Makes sure the text ends with exactly one line break.
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text;
}

void TXDnXmlWriter::WriteToFile(const QString &fileName, QObject *root)
{
    // The whole text is encoded before the save, and a failed save becomes an XmlError carrying
    // the save's detail.
    if (const sys::Result<void> saved = text::saveFile(fileName, codePageBytes(WriteToString(root))); !saved.ok())
        throw XmlError(QStringLiteral("Cannot write %1: %2").arg(fileName, saved.error().detail));
}

void TXDnXmlWriter::WriteComponent(QObject *object, XmlNode &element, QObject *parent)
{
    // The object is written first, so it has its identifier before any child refers to it.
    WriteObject(object, element, parent);
    qCDebug(lcBase).noquote() << QStringLiteral("Oggetto: ") + element.name;
    if (object->isWidgetType()) {
        for (QObject *child : childControls(object)) {
            // The object name becomes the element name, so unnamed children are not written.
            if (!child->objectName().isEmpty())
                WriteComponent(child, element.add(child->objectName()), object);
        }
    }
    for (QObject *component : components::ownedComponents(object)) {
        // A component that was already written, for example as a child control, now has an
        // identifier and is not written twice.
        if (!component->objectName().isEmpty() && effective().IdOf(component).isEmpty())
            WriteComponent(component, element.add(component->objectName()), object);
    }
    if (components::className(object) == QLatin1String("TActionList")) {
        for (components::TCustomAction *action : static_cast<components::TActionList *>(object)->actions()) {
            if (effective().IdOf(action).isEmpty())
                WriteComponent(action, element.add(action->objectName()), object);
        }
    }
}

QString TXDnXmlWriter::GetId(QObject *object)
{
    QString id = effective().IdOf(object);
    if (!id.isEmpty())
        return id;
    // The id OnGetNewId returns must be non-empty and unknown to the effective dictionary; without
    // the hook the dictionary numbers the object.
    if (OnGetNewId) {
        id = OnGetNewId(object);
        if (id.isEmpty())
            throw XmlError(QStringLiteral("OnGetNewId event did not return a valid id for object of type %1").arg(components::className(object)));
        if (effective().ObjectOf(id))
            throw XmlError(QStringLiteral("The id returned by the OnGetNewId event (id=%1) is already in use. OnGetNewId must return unique id's").arg(id));
        return id;
    }
    return effective().NewId();
}

void TXDnXmlWriter::WriteObject(QObject *object, XmlNode &element, QObject *parent)
{
    // Only the top call has no parent, so RootObject is the root of this write.
    if (!parent)
        RootObject = object;
    const QString id = GetId(object);
    if (id.isEmpty())
        throw XmlAssertion(QStringLiteral("GetId failed"));
    // Entered in both dictionaries, so IdOf through effective() finds the object whichever one is
    // in use.
    m_own->Add(object, id);
    if (m_dictionary)
        m_dictionary->Add(object, id);
    element.setAttribute(QStringLiteral("ID"), id);
    element.add(QStringLiteral("ClassName")).text = components::className(object);

    const QMetaObject *cls = object->metaObject();
    const int mapperCount = PropMapperCount(cls);
    // An object with no mappers at all is an error; a null mapper at some index is merely skipped.
    if (mapperCount == 0)
        throw XmlError(QStringLiteral("Cannot write xml for class %1 (no property mapper(s) registered for it)").arg(components::className(object)));
    for (int m = 0; m < mapperCount; ++m) {
        const TXDnXmlPropMapperClass *mapperClass = PropMapperAt(cls, m);
        if (!mapperClass)
            continue;
        std::unique_ptr<TXDnXmlPropMapper> mapper = mapperClass->create(object);
        // Always every kind; the PropKinds setting is not consulted.
        mapper->SetKinds(AllPropKinds);
        mapper->StoreReadOnly = StoreReadOnlyProps;
        for (int i = 0; i < mapper->Count(); ++i) {
            QString name;
            mapper->PropName(i, name);
            qCDebug(lcBase).noquote() << element.name + QLatin1Char(' ') + name;
            // Checked in order: the Tag and Name switches, then defaults, then IsStored and the
            // SkipProperty hook; any of them leaves the property out.
            if ((name == QLatin1String("Tag") && !StoreTagProperty) || (name == QLatin1String("Name") && !StoreNameProperty)
                || (!StoreDefaulProperty && mapper->IsDefault(i)))
                continue;
            if (!mapper->IsStored(i) || (SkipProperty && SkipProperty(object, name)))
                continue;
            if (mapper->IsObject(i)) {
                QObject *value = mapper->GetObject(i);
                if (!value)
                    continue;
                // A component becomes a reference element named after the property. Any other
                // object is written as a list, and WriteList writes nothing when its class has no
                // list mapper.
                if (isComponent(value))
                    WriteReference(element.add(name), value);
                else
                    WriteList(value, element, name, parent);
            } else if (mapper->IsMethod(i)) {
                // The mapper is given the root, which the header calls the owner of the event
                // handlers, before it names the method.
                mapper->SetRoot(RootObject.data());
                QString method;
                mapper->GetMethodName(i, method);
                if (!method.isEmpty())
                    element.add(name).text = method;
            } else {
                QString text;
                mapper->GetValueText(i, text);
                if (!text.isEmpty())
                    element.add(name).text = text;
            }
        }
    }
    // The object's own items, when its class has a list mapper, go straight under its element.
    WriteList(object, element, QString(), parent);
}

void TXDnXmlWriter::WriteReference(XmlNode &element, QObject *object)
{
    const QString id = effective().IdOf(object);
    if (!id.isEmpty())
        element.setAttribute(QStringLiteral("RefID"), id);
    else
        m_pending.push_back(Pending{&element, element.parent, object});
}

void TXDnXmlWriter::WriteList(QObject *object, XmlNode &element, const QString &name, QObject *parent)
{
    const TXDnXmlListMapperClass *mapperClass = FindListMapper(object->metaObject());
    if (!mapperClass)
        return;
    // A component owns its items' context; for a plain list the enclosing object does.
    QObject *ownerContext = isComponent(object) ? object : parent;
    std::unique_ptr<TXDnXmlListMapper> mapper = mapperClass->create(object, ownerContext);
    // A named list gets its own element named after the property. A TListMapper list, or a call
    // without a name, puts its list-item nodes straight into element.
    const bool ownElement = !name.isEmpty() && *mapperClass != TXDnXmlTListMapper::Class;
    XmlNode &target = ownElement ? element.add(name) : element;
    for (int i = 0; i < mapper->Count(); ++i) {
        XmlNode &item = target.add(QStringLiteral("list-item"));
        if (!mapper->HoldsObjects()) {
            QString text;
            mapper->StringAt(i, text);
            item.text = text;
            continue;
        }
        QObject *value = mapper->ObjectAt(i);
        if (!value) {
            // A nil pointer has nothing to refer to.
            target.remove(&item);
            continue;
        }
        // An item is written in full only when it is neither external nor already identified;
        // otherwise it becomes a reference, which may be pending.
        if (!mapper->IsExternalRef(i) && effective().IdOf(value).isEmpty())
            WriteObject(value, item, ownerContext);
        else
            WriteReference(item, value);
    }
}

void TXDnXmlWriter::resolvePending()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // A freed object leaves the QPointer null and stays unresolved. Otherwise the dictionary
        // is asked first, since the object may have been written after its reference, and
        // OnExternalRef only after that.
        QString id = it->object ? effective().IdOf(it->object.data()) : QString();
        if (id.isEmpty() && it->object && OnExternalRef)
            id = OnExternalRef(it->object.data());
        if (!id.isEmpty()) {
            it->element->setAttribute(QStringLiteral("RefID"), id);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // What stays unresolved is left out: an element with neither "ID" nor "RefID" is one
    // the reader refuses, so the property keeps its value and the list its other items.
    for (const Pending &p : m_pending) {
        qCDebug(lcBase).noquote() << QStringLiteral("unresolved reference left out: ") + p.element->name;
        p.holder->remove(p.element);
    }
    m_pending.clear();
}
