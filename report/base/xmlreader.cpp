/*
 * Applies an XML form document to an existing object tree: ReadFromString parses the text, picks
 * the top-level element named after the control (or SELF), and reads it twice, first as a dry run
 * that checks everything and changes nothing, then for real. ReadTree walks child objects,
 * ReadObject checks class and ID and hands the element to every property mapper (ReadProperties)
 * and to the list mapper (ReadList). Property values, methods and object properties each have
 * their own reader, and CreateObject makes new objects from a ClassName node. References to IDs
 * not yet read are queued in m_propRefs and m_listRefs and set by ResolveReferences once the whole
 * tree is in. m_dryRun and m_depth are shared by all of these calls.
 */
#include "report/base/xmlreader.h"

#include "platform/components/classregistry.h"
#include "platform/components/collection.h"
#include "platform/text/codec.h"
#include "report/base/logging.h"

#include <QAction>
#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <memory>


namespace {

// Deeper documents are refused before they are parsed: no form nests anywhere near it.
constexpr int maxXmlDepth = 256;

// The registered class resolvers, in registration order; a function-local static, so it exists on
// the first registration call whatever the order of static initialisation.
std::vector<TXDnXmlClassResolver *> &resolvers()
{
    static std::vector<TXDnXmlClassResolver *> list;
    return list;
}

QDomElement firstChild(const QDomElement &element, const QString &name)
{
    return element.firstChildElement(name);
}

// True for any object with a component owner, any widget, any components::Component and any
// QAction; decides the Name check and which object owns a list's items.
bool isComponentObject(const QObject *object)
{
    return object && (components::owner(object) || object->isWidgetType() || qobject_cast<const components::Component *>(object)
                      || qobject_cast<const QAction *>(object));
}

// Reads a boolean attribute: "true" or "false" in any case, spaces trimmed, else any number,
// nonzero being true; e.g. " 0 " gives false, "2" gives true and "yes" throws.
bool variantToBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok)
        throw XmlError(QStringLiteral("Could not convert variant of type (String) into type (Boolean)"));
    return number != 0;
}

// Streams through the raw text before the DOM is built, so an over-deep document is refused
// without building its tree; depth rises at each start tag and falls at each end tag, so 256
// nested elements pass and a 257th throws. Malformed text also throws here, with line and column.
void checkDepth(const QString &text)
{
    QXmlStreamReader scan(text);
    int depth = 0;
    while (!scan.atEnd()) {
        const auto token = scan.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > maxXmlDepth)
            throw XmlError(QStringLiteral("XML data nested deeper than %1 elements").arg(maxXmlDepth));
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (scan.hasError()) {
        throw XmlError(QStringLiteral("XML error at line %1, column %2: %3")
                           .arg(scan.lineNumber()).arg(scan.columnNumber()).arg(scan.errorString()));
    }
}

} // namespace

// A null resolver is ignored; the same resolver may be added twice, and is then asked twice.
void RegisterClassResolver(TXDnXmlClassResolver *resolver)
{
    if (resolver)
        resolvers().push_back(resolver);
}

// std::erase removes every copy of the pointer, so one call undoes any number of registrations.
void UnregisterClassResolver(TXDnXmlClassResolver *resolver)
{
    std::erase(resolvers(), resolver);
}

// m_own is the reader's own dictionary of the current read; it is always filled, whether or not an
// external one is set.
TXDnXmlReader::TXDnXmlReader(QObject *owner) : components::Component(owner), m_own(std::make_unique<TXDnXmlDictionary>()) {}

TXDnXmlReader::~TXDnXmlReader() = default;

void TXDnXmlReader::SetDictionary(TXDnXmlDictionary *dictionary)
{
    m_dictionary = dictionary;
    if (dictionary)
        freeNotification(dictionary);
}

// Lookups go to the external dictionary when one is set, else to m_own.
TXDnXmlDictionary &TXDnXmlReader::effective() const
{
    return m_dictionary ? *m_dictionary : *m_own;
}

// Both dictionaries get each object, so m_own always holds this read's objects even when lookups
// go to the external one.
void TXDnXmlReader::enter(QObject *object, const QString &id)
{
    m_own->Add(object, id);
    if (m_dictionary)
        m_dictionary->Add(object, id);
}

// Resolvers come first; an OnGetClass handler, when set, has the last word, even a null one, so
// the class registry is asked only when there is no handler.
const QMetaObject *TXDnXmlReader::ResolveClass(const QString &name)
{
    for (TXDnXmlClassResolver *resolver : resolvers()) {
        if (const QMetaObject *cls = resolver->ResolveClass(name))
            return cls;
    }
    if (OnGetClass)
        return OnGetClass(name);
    return components::findClass(name);
}

// A file that cannot be opened throws XmlError with its name and the device's error text.
void TXDnXmlReader::ReadFromFile(const QString &fileName, QObject *control)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw XmlError(QStringLiteral("Cannot open file %1. %2").arg(fileName, file.errorString()));
    ReadFromString(text::Codec().decode(file.readAll()), control);
}

// XmlError, and so XmlAssertion, become a BadFormat result carrying the message and file name; any
// other exception still propagates.
sys::Result<void> TXDnXmlReader::tryReadFromFile(const QString &fileName, QObject *control)
{
    try {
        ReadFromFile(fileName, control);
    } catch (const XmlError &error) {
        return sys::makeError(sys::ErrorCode::BadFormat, error.message(), fileName);
    }
    return {};
}

namespace {

// Identifiers a document gives its objects (those it keeps out of the dictionary aside).
void collectIds(const QDomElement &element, QSet<QString> &into)
{
    // IDs are lowered so the dry run's check is case-insensitive; elements with an Override child
    // are skipped, as ReadObject enters none of them.
    if (element.hasAttribute(QStringLiteral("ID")) && firstChild(element, QStringLiteral("Override")).isNull())
        into.insert(element.attribute(QStringLiteral("ID")).toLower());
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        collectIds(child, into);
}

} // namespace

// Each call starts from empty per-read state; a null control throws XmlAssertion before anything
// is parsed.
void TXDnXmlReader::ReadFromString(const QString &text, QObject *control)
{
    if (!control)
        throw XmlAssertion(QStringLiteral("Assertion failure"));
    m_own->Clear();
    m_propRefs.clear();
    m_listRefs.clear();
    // The depth scan runs before setContent, so the DOM parser never sees a document nested beyond
    // maxXmlDepth.
    checkDepth(text);
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(text, &message, &line, &column))
        throw XmlError(QStringLiteral("XML error at line %1, column %2: %3").arg(line).arg(column).arg(message));
    // The tag must match the control's name case-insensitively, or be SELF; an empty name matches
    // only SELF. Only the first matching element is read; with none, nothing is read.
    const QString name = control->objectName();
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if ((!name.isEmpty() && child.tagName().compare(name, Qt::CaseInsensitive) == 0)
            || child.tagName().compare(QLatin1String("SELF"), Qt::CaseInsensitive) == 0) {
            // A document is applied as a whole or not at all.
            dryRun(control, child);
            // Reached only when the dry run returned without throwing.
            ReadTree(control, child, nullptr);
            break;
        }
    }
    // Runs after the whole tree, so a RefID may name an object that appears later in the document.
    ResolveReferences();
}

// Reads the tree with m_dryRun set: IDs are not entered, values are only checked, new child
// objects of ReadTree are skipped, object values are made and freed again, and RefIDs are gathered
// into m_dryRefs. The Reset guard clears the flag even when the read throws.
void TXDnXmlReader::dryRun(QObject *control, const QDomElement &element)
{
    m_dryRun = true;
    m_dryRefs.clear();
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_dryRun};
    ReadTree(control, element, nullptr);
    QSet<QString> ids;
    collectIds(element, ids);
    // Each gathered RefID must be an ID in this element, already in the dictionary, or answered by
    // OnExternalRef; else the whole document is refused before any change.
    for (const QString &id : std::as_const(m_dryRefs)) {
        if (!ids.contains(id.toLower()) && !effective().ObjectOf(id) && !(OnExternalRef && OnExternalRef(id)))
            throw XmlError(QStringLiteral("One or more referenced objects could not be resolved"));
    }
}

// A call with no parent marks component as RootObject, which the Inherited lookup and method
// handlers use. The object's own properties and list are read first, then its child elements are
// sorted out here.
void TXDnXmlReader::ReadTree(QObject *component, const QDomElement &element, QObject *parent)
{
    if (!parent)
        RootObject = component;
    ReadObject(component, element, parent);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("ActiveControl"))
            continue;
        // An Inherited child names an existing object: looked up under RootObject, then by
        // case-insensitive name in the dictionary; one found neither way is skipped.
        if (!firstChild(child, QStringLiteral("Inherited")).isNull()) {
            QObject *found = components::findComponent(RootObject.data(), name);
            if (!found) {
                for (int i = 0; i < effective().Count() && !found; ++i) {
                    QObject *candidate = effective().ObjectAt(i);
                    if (candidate && candidate->objectName().compare(name, Qt::CaseInsensitive) == 0)
                        found = candidate;
                }
            }
            if (found)
                ReadTree(found, child, component);
            continue;
        }
        // Errors of new objects are swallowed below, so they cannot fail a dry run.
        const QDomElement classNode = firstChild(child, QStringLiteral("ClassName"));
        // Children with no ClassName are properties, already read by ReadObject.
        if (classNode.isNull() || m_dryRun)
            continue;
        // A new object that cannot be made or read is freed again and left out.
        QPointer<QObject> created;
        try {
            const QString className = classNode.text();
            // A class the registry does not know is skipped silently, before anything is made.
            if (!components::findClass(className))
                continue;
            // A QPointer becomes null if the object is freed elsewhere during the read, so the
            // delete below then deletes nothing.
            created = components::createComponent(className, component, component);
            if (created)
                ReadTree(created.data(), child, component);
        } catch (const std::exception &error) {
            qCDebug(lcBase) << "new object" << name << "left out:" << error.what();
            delete created.data();
        }
    }
}

void TXDnXmlReader::ReadObject(QObject *object, const QDomElement &element, QObject *parent)
{
    // Counts the nesting of ReadObject, which ReadTree, CreateObject and object properties all go
    // through; the guard below undoes the count on every exit, throws included.
    if (++m_depth > maxXmlDepth) {
        --m_depth;
        throw XmlError(QStringLiteral("XML data nested too deep"));
    }
    struct DepthGuard {
        int &depth;
        ~DepthGuard() { --depth; }
    } guard{m_depth};

    const QDomElement classNode = firstChild(element, QStringLiteral("ClassName"));
    if (classNode.isNull())
        throw XmlError(QStringLiteral("ClassName node not found in XML data"));
    const QString objectClass = components::className(object);
    // The class check is case-insensitive; e.g. "tbutton" matches an object of class TButton.
    if (classNode.text().compare(objectClass, Qt::CaseInsensitive) != 0)
        throw XmlError(QStringLiteral("Class %1, specified in the xml data, does not match object class %2").arg(classNode.text(), objectClass));
    if (!element.hasAttribute(QStringLiteral("ID")))
        throw XmlError(QStringLiteral("ID node not found in XML data"));
    // Elements with an Override child, and every element of a dry run, stay out of the
    // dictionaries.
    if (firstChild(element, QStringLiteral("Override")).isNull() && !m_dryRun)
        enter(object, element.attribute(QStringLiteral("ID")));

    const QMetaObject *cls = object->metaObject();
    const int mapperCount = PropMapperCount(cls);
    // A class with no property mapper is refused; otherwise every mapper reads the same element,
    // in registration order, then the list is read.
    if (mapperCount == 0)
        throw XmlError(QStringLiteral("Cannot write xml for class %1 (no property mapper(s) registered for it)").arg(objectClass));
    for (int m = 0; m < mapperCount; ++m) {
        if (const TXDnXmlPropMapperClass *mapperClass = PropMapperAt(cls, m))
            ReadProperties(object, element, *mapperClass);
    }
    ReadList(object, element, parent);
}

// The mapper lists every kind, so any published property can be matched. Property names match
// exactly (case-sensitive, unlike class names); child elements that match no property are ignored.
void TXDnXmlReader::ReadProperties(QObject *object, const QDomElement &element, const TXDnXmlPropMapperClass &mapperClass)
{
    std::unique_ptr<TXDnXmlPropMapper> mapper = mapperClass.create(object);
    mapper->SetKinds(AllPropKinds);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == QLatin1String("ClassName") || name == QLatin1String("Inherited"))
            continue;
        if ((name == QLatin1String("Name") && !ReadNameProperty)
            || ((name == QLatin1String("Tag") || name == QLatin1String("ActiveControl")) && !ReadTagProperty))
            continue;
        for (int i = 0; i < mapper->Count(); ++i) {
            QString propName;
            mapper->PropName(i, propName);
            if (propName != name)
                continue;
            // IsNotStored="true" forces reading a property the mapper calls not stored; without it
            // such a property is skipped, or throws when ExceptOnMissingProps is set.
            const bool forced = child.hasAttribute(QStringLiteral("IsNotStored")) && variantToBool(child.attribute(QStringLiteral("IsNotStored")));
            if (!mapper->IsStored(i) && !forced) {
                if (ExceptOnMissingProps)
                    throw XmlError(QStringLiteral("Xml node %1 not found while reading class %2").arg(name, components::className(object)));
                continue;
            }
            if (mapper->IsObject(i))
                ReadObjectProperty(*mapper, i, child, mapperClass);
            else if (mapper->IsMethod(i))
                ReadMethodProperty(*mapper, i, child.text());
            else
                ReadValueProperty(*mapper, i, child.text());
        }
    }
}

// Value-held objects are skipped. Without ID, RefID or nil the existing object is read only as a
// list. A RefID is set now when known, else queued; an ID reads an object of the same class in
// place (try-assign modes) or makes a new one; nil clears the property. A read-only property can
// only be read in place.
void TXDnXmlReader::ReadObjectProperty(TXDnXmlPropMapper &mapper, int i, const QDomElement &child,
                                       const TXDnXmlPropMapperClass &mapperClass)
{
    if (mapper.HoldsValueObject(i))
        return;
    QObject *object = mapper.Obj;
    const QString name = child.tagName();
    const bool isNil = child.text() == QLatin1String("nil");
    const bool hasId = child.hasAttribute(QStringLiteral("ID"));
    const bool hasRef = child.hasAttribute(QStringLiteral("RefID"));
    // Only the two FreeAndSet modes free the object the property held, and only when this object
    // owns it.
    const bool freeOld = SetObjPropMode == sopmFreeAndSet || SetObjPropMode == sopmTryAssignElseFreeAndSet;
    QObject *current = mapper.GetObject(i);
    if (!hasId && !hasRef && !isNil) {
        if (!current)
            throw XmlError(QStringLiteral("Non TComponent objects cannot be instantiated from xml. Property %1 was expected to have an object-instance assigned instead of nil").arg(name));
        ReadList(current, child, object);
    } else if (mapper.IsWritable(i) && hasRef) {
        const QString id = child.attribute(QStringLiteral("RefID"));
        if (m_dryRun)
            m_dryRefs.append(id);
        else if (QObject *target = effective().ObjectOf(id))
            mapper.SetObject(i, target);
        else
            m_propRefs.push_back(PropRef{id, object, i, mapperClass});
    } else if (mapper.IsWritable(i) && hasId) {
        const bool tryAssign = SetObjPropMode == sopmTryAssignElseSet || SetObjPropMode == sopmTryAssignElseFreeAndSet;
        const QString childClass = firstChild(child, QStringLiteral("ClassName")).text();
        if (tryAssign && current && childClass.compare(components::className(current), Qt::CaseInsensitive) == 0) {
            ReadObject(current, child, object);
        } else if (m_dryRun) {
            CreateObject(object, child);
        } else {
            if (freeOld && current && components::owner(current) == object) {
                // The property is cleared before the delete, so it never holds a freed object.
                mapper.SetObject(i, nullptr);
                delete current;
            }
            mapper.SetObject(i, CreateObject(object, child));
        }
    } else if (mapper.IsWritable(i) && isNil) {
        if (m_dryRun)
            return;
        mapper.SetObject(i, nullptr);
        if (freeOld && current && components::owner(current) == object)
            delete current;
    } else if (!mapper.IsWritable(i)) {
        if (!current && !isNil)
            throw XmlError(QStringLiteral("Property %1.%2 must be initialized because it is readonly and cannot be instantiated outside its owner object. It is also possible to make to property writable or non-stored").arg(components::className(object), name));
        if (current)
            ReadObject(current, child, object);
    }
}

// Handler names are resolved against RootObject; the dry run does not check methods at all.
void TXDnXmlReader::ReadMethodProperty(TXDnXmlPropMapper &mapper, int i, const QString &text)
{
    if (m_dryRun)
        return;
    mapper.SetRoot(RootObject.data());
    mapper.SetMethod(i, text);
}

// The Name check runs in the dry run too; e.g. renaming a component to a sibling's name throws
// before anything has changed.
void TXDnXmlReader::ReadValueProperty(TXDnXmlPropMapper &mapper, int i, const QString &text)
{
    QString name;
    mapper.PropName(i, name);
    if (name == QLatin1String("Name") && isComponentObject(mapper.Obj)) {
        // Two components of one owner never share a name.
        QObject *same = components::findComponent(components::owner(mapper.Obj), text);
        if (same && same != mapper.Obj)
            throw XmlError(QStringLiteral("A component named %1 already exists").arg(text));
    }
    if (m_dryRun)
        mapper.CheckValueText(i, text);
    else
        mapper.SetValueText(i, text);
}

// Objects with no registered list mapper have no list. The mapper class is copied because ListRef
// keeps it after found may be gone.
void TXDnXmlReader::ReadList(QObject *list, const QDomElement &element, QObject *parent)
{
    const TXDnXmlListMapperClass *found = FindListMapper(list->metaObject());
    if (!found)
        return;
    const TXDnXmlListMapperClass mapperClass = *found;
    // Components and collections own their own items; other lists' items belong to the parent
    // object.
    QObject *ownerContext = isComponentObject(list) || qobject_cast<components::Collection *>(list) ? list : parent;
    std::unique_ptr<TXDnXmlListMapper> mapper = mapperClass.create(list, ownerContext);
    if (!m_dryRun)
        ClearList(*mapper, ownerContext);
    for (QDomElement item = element.firstChildElement(QStringLiteral("list-item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("list-item"))) {
        if (!mapper->HoldsObjects()) {
            if (!m_dryRun)
                mapper->AddString(item.text());
        } else if (item.hasAttribute(QStringLiteral("RefID"))) {
            const QString id = item.attribute(QStringLiteral("RefID"));
            if (m_dryRun) {
                m_dryRefs.append(id);
                continue;
            }
            QObject *target = effective().ObjectOf(id);
            // The queued index is the slot the item is added at; e.g. with two items, an unknown
            // RefID queues index 2 and ResolveReferences later fills slot 2.
            if (!target)
                m_listRefs.push_back(ListRef{id, list, mapper->Count(), mapperClass});
            mapper->AddObject(target);
        } else if (m_dryRun) {
            CreateObject(ownerContext, item);
        } else {
            mapper->AddObject(CreateObject(ownerContext, item));
        }
    }
}

// In clmClear items are only removed; the free modes delete them from the last to the first, so a
// collection shrinking at each delete never shifts an item still to be visited. The Children modes
// free only items owned by ownerContext or parented by it, and clmFreeChildren frees without
// clearing.
void TXDnXmlReader::ClearList(TXDnXmlListMapper &mapper, QObject *ownerContext)
{
    // Each item is freed once: a collection item leaves its collection when freed and an
    // object list keeps a nil, so the clearing below never meets a freed item.
    if (mapper.HoldsObjects() && ClearListMode != clmClear) {
        const bool childrenOnly = ClearListMode == clmFreeChildrenAndClear || ClearListMode == clmFreeChildren;
        for (int i = mapper.Count() - 1; i >= 0; --i) {
            QObject *item = mapper.ObjectAt(i);
            if (item && (!childrenOnly || components::owner(item) == ownerContext || item->parent() == ownerContext))
                delete item;
        }
    }
    if (ClearListMode == clmClear || ClearListMode == clmFreeChildrenAndClear || ClearListMode == clmFreeAllAndClear)
        mapper.Clear();
}

// A collection item is made only by a collection owner whose item class inherits the named class;
// anything else only when the registry maps the class's name back to the same class, so a class
// that only a resolver knows is refused.
QObject *TXDnXmlReader::CreateObject(QObject *owner, const QDomElement &element)
{
    const QDomElement classNode = firstChild(element, QStringLiteral("ClassName"));
    if (classNode.isNull())
        throw XmlError(QStringLiteral("ClassName node not found in XML data"));
    const QString name = classNode.text();
    const QMetaObject *cls = ResolveClass(name);
    if (!cls)
        throw XmlError(QStringLiteral("Could not resolve class %1, register this class using the RegisterClass or RegisterClasses routines, or resolve the classes in the TXDnXmlReader.OnGetClass event or register a TXDnXmlClassResolver implementation").arg(name));
    QObject *created = nullptr;
    if (cls->inherits(&components::CollectionItem::staticMetaObject)) {
        auto *collection = qobject_cast<components::Collection *>(owner);
        if (collection && collection->itemClass()->inherits(cls))
            created = collection->add();
    } else if (components::findClass(components::className(cls)) == cls) {
        created = components::createComponent(components::className(cls), owner, owner);
    }
    if (!created)
        throw XmlError(QStringLiteral("Xml reader can only create TComponent objects. %1 does not descent from TComponent. To work with non TComponent objects use readonly properties and instantiate the objects in the constructor").arg(name));
    // A half-read object, and the trial object of a dry run, are not left behind (a
    // collection item leaves its collection when freed).
    std::unique_ptr<QObject> guard(created);
    // Throws from the read free the object through the guard; in a dry run it is freed even when
    // the read succeeds.
    ReadObject(created, element, owner);
    if (m_dryRun)
        return nullptr;
    return guard.release();
}

// Each queued reference is looked up in the dictionary, then through OnExternalRef; a hit is set
// and dropped from the queue. A reference whose object or list is gone stays queued, so it fails
// the read.
void TXDnXmlReader::ResolveReferences()
{
    for (auto it = m_propRefs.begin(); it != m_propRefs.end();) {
        QObject *target = effective().ObjectOf(it->id);
        if (!target && OnExternalRef)
            target = OnExternalRef(it->id);
        if (target && it->object) {
            // A fresh mapper with every kind listed, as in ReadProperties, so the queued index
            // names the same property.
            std::unique_ptr<TXDnXmlPropMapper> mapper = it->mapper.create(it->object.data());
            mapper->SetKinds(AllPropKinds);
            mapper->SetObject(it->index, target);
            it = m_propRefs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_listRefs.begin(); it != m_listRefs.end();) {
        QObject *target = effective().ObjectOf(it->id);
        if (!target && OnExternalRef)
            target = OnExternalRef(it->id);
        if (target && it->list) {
            std::unique_ptr<TXDnXmlListMapper> mapper = it->mapper.create(it->list.data(), nullptr);
            mapper->SetObjectAt(it->index, target);
            it = m_listRefs.erase(it);
        } else {
            ++it;
        }
    }
    if (!m_propRefs.empty() || !m_listRefs.empty())
        throw XmlError(QStringLiteral("One or more referenced objects could not be resolved"));
}
