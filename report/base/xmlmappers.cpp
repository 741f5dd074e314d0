/*
 * Maps objects to text for the XML writer and reader through two registries: property mappers per
 * class and list mappers per list class, both guarded by one mutex. A property mapper is chosen by
 * class inheritance. TXDnXmlRttiPropMapper lists an object's meta-properties past Qt's own base
 * classes, classifies each one by TPropKind, filters them by a kind mask and converts values to
 * and from text, including colour numbers, enumeration and set keys and event handlers. List
 * mappers adapt TList, TStringList and Collection to one interface of counts, items and strings,
 * and each rejects the operations that do not fit its list.
 */
#include "report/base/xmlmappers.h"
#include "report/base/fileutils.h"
#include "report/base/logging.h"

#include "platform/components/collection.h"
#include "platform/components/component.h"
#include "platform/components/event.h"
#include "platform/components/lists.h"

#include <QColor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QMutex>
#include <QPalette>

#include <optional>
#include <vector>


namespace {

// All mappers registered for exactly one class, in registration order; PropMapperAt numbers them
// across entries.
struct PropEntry {
    const QMetaObject *cls;
    std::vector<TXDnXmlPropMapperClass> mappers;
};

struct ListEntry {
    const QMetaObject *cls;
    TXDnXmlListMapperClass mapper;
};

// One mutex guards both vectors, and every registry function below holds it for its whole search.
struct Registries {
    QMutex mutex;
    std::vector<PropEntry> props;
    std::vector<ListEntry> lists;
};

// Registered on first use, in the order the library registers them when it loads.
Registries &registries()
{
    // Created on first call and never deleted, so the defaults exist before any registration and
    // the object stays usable while other statics are destroyed.
    static Registries *r = [] {
        auto *created = new Registries;
        // The mapper registered for QObject applies to every QObject class through inheritance;
        // the three list entries come before any list mapper registered later.
        created->props.push_back({&QObject::staticMetaObject, {TXDnXmlRttiObjPropMapper::Class}});
        created->lists.push_back({&components::TList::staticMetaObject, TXDnXmlTListMapper::Class});
        created->lists.push_back({&components::TStringList::staticMetaObject, TXDnXmlTStringListMapper::Class});
        created->lists.push_back({&components::Collection::staticMetaObject, TXDnXmlTCollectionMapper::Class});
        return created;
    }();
    return *r;
}

bool inherits(const QMetaObject *cls, const QMetaObject *base)
{
    return cls && base && cls->inherits(base);
}

// The first property of our own classes: Qt's own base classes publish nothing.
int firstOwnProperty(const QMetaObject *meta)
{
    // Walks up to the first class whose name starts with 'Q' and skips every property up to and
    // including that class, so for a class derived from QObject objectName is skipped; with no
    // such class, every property is taken.
    const QMetaObject *qtBase = meta;
    while (qtBase && !QByteArray(qtBase->className()).startsWith('Q'))
        qtBase = qtBase->superClass();
    return qtBase ? qtBase->propertyCount() : 0;
}

// Values the platform keeps as objects of their own (a font, a picture, a brush): plain
// objects that are no list, so nothing of them is written or read.
bool isValueObject(const QMetaType &type)
{
    // The types listed here classify as pkClass although they hold no QObject, and GetObject gives
    // nullptr for them.
    switch (type.id()) {
    case QMetaType::QFont: case QMetaType::QImage: case QMetaType::QPixmap: case QMetaType::QIcon:
    case QMetaType::QBitmap: case QMetaType::QBrush: case QMetaType::QPen: case QMetaType::QPalette:
    case QMetaType::QCursor: case QMetaType::QPolygon:
        return true;
    default:
        return false;
    }
}

// A colour is the platform's colour number: $00BBGGRR, clNone for no colour, and the
// system colours as negative numbers ($FF000000 plus the index).
constexpr qint64 clNone = 0x1FFFFFFF;
constexpr qint64 clDefault = 0x20000000;

// Red goes to the low byte: pure red gives 255 and pure blue 0xFF0000 (16711680); an invalid
// colour gives clNone.
qint64 colourNumber(const QColor &colour)
{
    if (!colour.isValid())
        return clNone;
    return qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
}

QColor systemColour(int index)
{
    struct Row {
        int index;
        QPalette::ColorRole role;
    };
    static constexpr Row rows[] = {
        {5, QPalette::Base},         {8, QPalette::Text},           {13, QPalette::Highlight},
        {14, QPalette::HighlightedText}, {15, QPalette::Button},    {18, QPalette::ButtonText},
        {23, QPalette::ToolTipText}, {24, QPalette::ToolTipBase},
    };
    // Only the listed indices map to palette roles; any other index gives the Window colour.
    const QPalette palette = QGuiApplication::palette();
    for (const Row &row : rows)
        if (row.index == index)
            return palette.color(row.role);
    return palette.color(QPalette::Window);
}

// The colour a text stands for: a colour number (decimal or "$" hexadecimal), or a
// colour name ("#rrggbb", "red").
std::optional<QColor> colourFrom(const QString &text)
{
    int number = 0;
    // Numbers are tried first, so a numeric text is never read as a colour name.
    if (StrToIntOK(text, number)) {
        const qint64 n = number;
        // clNone and clDefault both give an invalid QColor, which colourNumber turns back into
        // clNone.
        if (n == clNone || n == clDefault)
            return QColor();
        if (n >= 0 && n <= 0xFFFFFF)
            return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
        // Example: 0xFF000005 is -16777211 as an int; its top byte is 0xFF, and its low byte 5
        // selects the Base role. Other negative numbers and values above 0xFFFFFF give no colour.
        if (n < 0 && (quint32(n) & 0xFF000000u) == 0xFF000000u)
            return systemColour(int(n & 0xFF));
        return std::nullopt;
    }
    // Any text QColor::fromString accepts after trimming; anything else gives no colour.
    const QColor named = QColor::fromString(text.trimmed());
    if (named.isValid())
        return named;
    return std::nullopt;
}

QString defaultOf(const QObject *obj, const char *name)
{
    const QMetaObject *meta = obj->metaObject();
    // The default is read from class info named "Default." plus the property name; when absent the
    // text is empty, which IsDefault treats as having no default.
    const int at = meta->indexOfClassInfo(QByteArray("Default.").append(name).constData());
    return at < 0 ? QString() : QString::fromLatin1(meta->classInfo(at).value());
}

} // namespace

const TXDnXmlPropMapperClass TXDnXmlRttiObjPropMapper::Class{
    "TXDnXmlRttiObjPropMapper", [](QObject *obj) -> std::unique_ptr<TXDnXmlPropMapper> {
        return std::make_unique<TXDnXmlRttiObjPropMapper>(obj);
    }};

TXDnXmlPropMapper::TXDnXmlPropMapper(QObject *obj) : Obj(obj)
{
    // Every mapper needs an object, so a null one fails at construction rather than at the first
    // property access.
    if (!obj)
        throw XmlAssertion(QStringLiteral("Assertion failure"));
}

TXDnXmlRttiPropMapper::TXDnXmlRttiPropMapper(QObject *obj) : TXDnXmlPropMapper(obj)
{
    // The property list is built at once from the current kind mask.
    build();
}

TPropKind TXDnXmlRttiPropMapper::KindOf(const QMetaProperty &p)
{
    const QMetaType type = p.metaType();
    // Order matters: an event property counts as a method before anything else, and bool is tested
    // ahead of the integer switch so it counts as an enumeration.
    if (type == QMetaType::fromType<components::Event>())
        return pkMethod;
    if (p.isFlagType())
        return pkSet;
    if (p.isEnumType() || type == QMetaType::fromType<bool>())
        return pkEnumeration;
    // QObject pointers, string lists and the value objects all count as pkClass and are never
    // converted to text.
    if (type.flags().testFlag(QMetaType::PointerToQObject) || type == QMetaType::fromType<QStringList>()
        || isValueObject(type))
        return pkClass;
    // A colour counts as an integer because it is written as its colour number.
    if (type.id() == QMetaType::QColor)
        return pkInteger;
    switch (type.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort: return pkInteger;
    case QMetaType::LongLong: case QMetaType::ULongLong: return pkInt64;
    case QMetaType::Double: case QMetaType::Float: return pkFloat;
    case QMetaType::QString: return pkLString;
    case QMetaType::QChar: return pkWChar;
    case QMetaType::Char: return pkChar;
    case QMetaType::QVariant: return pkVariant;
    case QMetaType::QByteArray: return pkDynArray;
    default: return pkUnknown;
    }
}

void TXDnXmlRttiPropMapper::build()
{
    m_props.clear();
    const QMetaObject *meta = Obj->metaObject();
    for (int i = firstOwnProperty(meta); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // A property is kept only when the bit of its kind is set in m_kinds; index i in the other
        // methods counts in this filtered list, so indices change after a rebuild.
        if (m_kinds & (1u << KindOf(p)))
            m_props.append(p);
    }
}

void TXDnXmlRttiPropMapper::SetKinds(quint32 kinds)
{
    // An unchanged mask keeps the list, so indices held by callers stay valid.
    if (kinds == m_kinds)
        return;
    m_kinds = kinds;
    build();
}

void TXDnXmlRttiPropMapper::PropName(int i, QString &text) const
{
    text = QString::fromLatin1(prop(i).name());
}

bool TXDnXmlRttiPropMapper::IsObject(int i) const
{
    return KindOf(prop(i)) == pkClass;
}

bool TXDnXmlRttiPropMapper::IsMethod(int i) const
{
    return KindOf(prop(i)) == pkMethod;
}

bool TXDnXmlRttiPropMapper::IsWritable(int i) const
{
    return prop(i).isWritable();
}

bool TXDnXmlRttiPropMapper::IsStored(int i) const
{
    const QMetaProperty p = prop(i);
    // Properties marked as not stored are never written.
    if (!p.isStored())
        return false;
    // Without StoreReadOnly, a non-object property must be writable to be stored, as it could not
    // be set back; object properties are stored even when read-only.
    if (!StoreReadOnly && !IsObject(i))
        return p.isWritable();
    return true;
}

bool TXDnXmlRttiPropMapper::IsDefault(int i) const
{
    const QMetaProperty p = prop(i);
    const TPropKind kind = KindOf(p);
    static const char *const kindNames[] = {"Unknown", "Integer", "Char", "Enumeration", "Float", "String", "Set", "Class",
                                            "Method", "WChar", "String", "String", "Variant", "Array", "Record",
                                            "Interface", "Int64", "DynArray"};
    qCDebug(lcBase) << p.name() << kindNames[kind];
    // An unstored property counts as default, so it is never written.
    if (!p.isStored())
        return true;
    // Only ordinal kinds are compared with a declared default; strings, floats, objects and the
    // other kinds never count as default.
    if (kind != pkInteger && kind != pkChar && kind != pkEnumeration && kind != pkSet && kind != pkWChar)
        return false;
    const QString declared = defaultOf(Obj, p.name());
    if (declared.isEmpty())
        return false;
    const QVariant value = p.read(Obj);
    if (p.metaType() == QMetaType::fromType<bool>())
        return value.toBool() == (declared.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    if (p.metaType().id() == QMetaType::QColor) {
        const std::optional<QColor> colour = colourFrom(declared);
        // Colours are compared as colour numbers, so any two invalid colours match; a declared
        // text that is no colour never matches.
        return colour && colourNumber(*colour) == colourNumber(value.value<QColor>());
    }
    if (p.isEnumType()) {
        bool ok = false;
        // A declared default may be a number or, failing that, an enumeration key, or for flags
        // several keys joined with '|'.
        int number = declared.toInt(&ok);
        if (!ok)
            number = p.isFlagType() ? p.enumerator().keysToValue(declared.toLatin1().constData(), &ok)
                                    : p.enumerator().keyToValue(declared.toLatin1().constData(), &ok);
        return ok && value.toInt() == number;
    }
    // The remaining ordinal kinds compare as 64-bit integers; a declared text that does not parse
    // reads as 0.
    return value.toLongLong() == declared.toLongLong();
}

void TXDnXmlRttiPropMapper::GetValueText(int i, QString &text) const
{
    const QMetaProperty p = prop(i);
    // Object properties have no text form, and asking for one is an assertion failure.
    if (IsObject(i))
        throw XmlAssertion(QStringLiteral("Assertion failure"));
    const QVariant value = p.read(Obj);
    if (p.isFlagType()) {
        // Set keys come back joined with '|' and are written with ',': "A|B" becomes "A,B".
        text = QString::fromLatin1(p.enumerator().valueToKeys(value.toInt())).replace(QLatin1Char('|'), QLatin1Char(','));
    } else if (p.isEnumType()) {
        const char *key = p.enumerator().valueToKey(value.toInt());
        // A value with no key is written as its number, which valueOf accepts back.
        text = key ? QString::fromLatin1(key) : QString::number(value.toInt());
    } else if (p.metaType() == QMetaType::fromType<bool>()) {
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    } else if (p.metaType() == QMetaType::fromType<components::Event>()) {
        text = value.value<components::Event>().methodName();
    } else if (p.metaType() == QMetaType::fromType<QByteArray>()) {
        text = QString::fromLatin1(value.toByteArray().toHex().toUpper());
    } else if (p.metaType() == QMetaType::fromType<double>() || p.metaType() == QMetaType::fromType<float>()) {
        // Fifteen significant digits, so 0.1 is written as "0.1" rather than as its long binary
        // expansion.
        text = QString::number(value.toDouble(), 'g', 15);
    } else if (p.metaType().id() == QMetaType::QColor) {
        // Colours are written as decimal colour numbers, so pure red gives "255".
        text = QString::number(colourNumber(value.value<QColor>()));
    } else {
        text = value.toString();
    }
}

bool TXDnXmlRttiPropMapper::SetValueText(int i, const QString &text)
{
    // Returns what QMetaProperty::write reports; a text that does not convert throws from valueOf
    // before anything is written.
    return prop(i).write(Obj, valueOf(i, text));
}

void TXDnXmlRttiPropMapper::CheckValueText(int i, const QString &text) const
{
    // The result is thrown away; the call is made only for the XmlError it throws on a text that
    // does not convert.
    valueOf(i, text);
}

QVariant TXDnXmlRttiPropMapper::valueOf(int i, const QString &text) const
{
    const QMetaProperty p = prop(i);
    if (IsObject(i))
        throw XmlAssertion(QStringLiteral("Assertion failure"));
    QVariant value;
    bool ok = true;
    if (p.isFlagType()) {
        QString keys = text;
        // Accepts set texts such as "[A, B]": brackets and blanks go and commas become '|', giving
        // "A|B"; an empty set gives 0.
        keys.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char(' '));
        keys.replace(QLatin1Char(','), QLatin1Char('|'));
        value = keys.isEmpty() ? 0 : p.enumerator().keysToValue(keys.toLatin1().constData(), &ok);
    } else if (p.isEnumType()) {
        // A key is tried first, then a number, matching what GetValueText writes for values that
        // have no key.
        value = p.enumerator().keyToValue(text.toLatin1().constData(), &ok);
        if (!ok)
            value = text.toInt(&ok);
    } else if (p.metaType() == QMetaType::fromType<bool>()) {
        const QString t = text.trimmed();
        // Besides true and false in any case, "1" and "-1" read as true and "0" as false; any
        // other text fails.
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("-1") || t == QLatin1String("1"))
            value = true;
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
            value = false;
        else
            ok = false;
    } else if (p.metaType() == QMetaType::fromType<QByteArray>()) {
        // Hex digits as GetValueText writes them; QByteArray::fromHex skips characters that are
        // not hex digits.
        value = QByteArray::fromHex(text.toLatin1());
    } else if (p.metaType() == QMetaType::fromType<components::Event>()) {
        // The event is built from m_root and the handler name in the text.
        value = QVariant::fromValue(components::Event(m_root.data(), text));
    } else if (p.metaType() == QMetaType::fromType<int>() || p.metaType() == QMetaType::fromType<qint64>()) {
        // int and qint64 both parse as 64-bit integers; other integer types fall through to the
        // plain text branch and rely on QMetaProperty::write to convert it.
        value = text.trimmed().toLongLong(&ok);
    } else if (p.metaType() == QMetaType::fromType<double>() || p.metaType() == QMetaType::fromType<float>()) {
        // Written in the writer's locale: either decimal separator.
        value = StrToFloatAnySep(text.trimmed(), &ok);
    } else if (p.metaType().id() == QMetaType::QColor) {
        const std::optional<QColor> colour = colourFrom(text);
        // A text that is no colour fails, while clNone succeeds as an invalid QColor.
        ok = colour.has_value();
        value = colour.value_or(QColor());
    } else {
        value = text;
    }
    // Every conversion failure ends here, with the text and the property name in the message.
    if (!ok)
        throw XmlError(QStringLiteral("Invalid property value %1 for %2").arg(text, QString::fromLatin1(p.name())));
    return value;
}

bool TXDnXmlRttiPropMapper::HoldsValueObject(int i) const
{
    // True for string lists and the value objects, which are pkClass yet hold no QObject pointer.
    return IsObject(i) && !prop(i).metaType().flags().testFlag(QMetaType::PointerToQObject);
}

bool TXDnXmlRttiPropMapper::IsExternalComponent(int i) const
{
    QObject *value = GetObject(i);
    // An object counts as external when it is set and its owner is not Obj.
    return value && components::owner(value) != Obj;
}

QObject *TXDnXmlRttiPropMapper::GetObject(int i) const
{
    if (!IsObject(i))
        throw XmlAssertion(QStringLiteral("Assertion failure"));
    const QMetaProperty p = prop(i);
    // A string property of a control (its lines) holds no object that could be mapped.
    if (!p.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return nullptr;
    return p.read(Obj).value<QObject *>();
}

bool TXDnXmlRttiPropMapper::SetObject(int i, QObject *object)
{
    const QMetaProperty p = prop(i);
    if (!IsObject(i) || !p.isWritable() || !p.metaType().flags().testFlag(QMetaType::PointerToQObject))
        throw XmlAssertion(QStringLiteral("Assertion failure"));
    const QMetaObject *wanted = p.metaType().metaObject();
    // A typed pointer property rejects an object of another class by returning false without
    // writing; null is always passed on.
    if (object && wanted && !object->metaObject()->inherits(wanted))
        return false;
    // The QVariant is built from the property's own pointer type, holding the object pointer, so
    // write needs no conversion.
    return p.write(Obj, QVariant(p.metaType(), &object));
}

void TXDnXmlRttiPropMapper::GetMethodName(int i, QString &text) const
{
    text = components::handlerName(prop(i).read(Obj).value<components::Event>(), m_root.data());
}

void TXDnXmlRttiPropMapper::SetMethod(int i, const QString &text)
{
    // An empty name leaves the handler as it was rather than clearing it.
    if (text.isEmpty())
        return;
    prop(i).write(Obj, QVariant::fromValue(components::Event(m_root.data(), text)));
}

// List mappers.

const TXDnXmlListMapperClass TXDnXmlTListMapper::Class{
    "TXDnXmlTListMapper", [](QObject *list, QObject *owner) -> std::unique_ptr<TXDnXmlListMapper> {
        return std::make_unique<TXDnXmlTListMapper>(list, owner);
    }};
const TXDnXmlListMapperClass TXDnXmlTStringListMapper::Class{
    "TXDnXmlTStringListMapper", [](QObject *list, QObject *owner) -> std::unique_ptr<TXDnXmlListMapper> {
        return std::make_unique<TXDnXmlTStringListMapper>(list, owner);
    }};
const TXDnXmlListMapperClass TXDnXmlTCollectionMapper::Class{
    "TXDnXmlTCollectionMapper", [](QObject *list, QObject *owner) -> std::unique_ptr<TXDnXmlListMapper> {
        return std::make_unique<TXDnXmlTCollectionMapper>(list, owner);
    }};

namespace {
// These casts are unchecked, so List must be of the type its mapper was registered for.
components::TList *asList(QObject *o) { return static_cast<components::TList *>(o); }
components::TStringList *asStrings(QObject *o) { return static_cast<components::TStringList *>(o); }
components::Collection *asCollection(QObject *o) { return static_cast<components::Collection *>(o); }
// False for an item with no owner or one owned by owner; true only when some other owner holds it.
bool ownedElsewhere(QObject *item, QObject *owner)
{
    // Plain objects are no components: only what has an owner can belong elsewhere.
    QObject *itemOwner = components::owner(item);
    return item && itemOwner && itemOwner != owner;
}
} // namespace

int TXDnXmlTListMapper::Count() const { return asList(List)->count(); }
bool TXDnXmlTListMapper::IsExternalRef(int i) const
{
    QObject *item = asList(List)->at(i);
    // Unlike the collection mapper, an item with no owner counts as external whenever Owner is
    // set.
    return item && Owner && components::owner(item) != Owner;
}
QObject *TXDnXmlTListMapper::ObjectAt(int i) const { return asList(List)->at(i); }
void TXDnXmlTListMapper::SetObjectAt(int i, QObject *object) { asList(List)->set(i, object); }
void TXDnXmlTListMapper::Clear() { asList(List)->clear(); }
void TXDnXmlTListMapper::AddObject(QObject *object) { asList(List)->add(object); }
void TXDnXmlTListMapper::AddString(const QString &)
{
    // Object lists take no strings, so this mapper cannot serve a string list.
    throw XmlAssertion(QStringLiteral("Use this list mapper for object lists only"));
}

int TXDnXmlTStringListMapper::Count() const { return int(asStrings(List)->lines.size()); }
QObject *TXDnXmlTStringListMapper::ObjectAt(int) const
{
    // String lists hold no objects.
    throw XmlAssertion(QStringLiteral("Use this list mapper for string lists only"));
}
// QList::value gives an empty text for an index out of range.
void TXDnXmlTStringListMapper::StringAt(int i, QString &text) const { text = asStrings(List)->lines.value(i); }
void TXDnXmlTStringListMapper::Clear() { asStrings(List)->lines.clear(); }
void TXDnXmlTStringListMapper::AddString(const QString &text) { asStrings(List)->lines.append(text); }

int TXDnXmlTCollectionMapper::Count() const { return asCollection(List)->count(); }
bool TXDnXmlTCollectionMapper::IsExternalRef(int i) const { return ownedElsewhere(asCollection(List)->item(i), Owner); }
QObject *TXDnXmlTCollectionMapper::ObjectAt(int i) const { return asCollection(List)->item(i); }
void TXDnXmlTCollectionMapper::SetObjectAt(int i, QObject *object)
{
    auto *item = asCollection(List)->item(i);
    auto *source = qobject_cast<components::CollectionItem *>(object);
    // The existing item takes over the source's values through assign rather than being replaced;
    // a missing item, or a source that is no CollectionItem, is ignored.
    if (item && source)
        item->assign(*source);
}
void TXDnXmlTCollectionMapper::StringAt(int i, QString &text) const
{
    auto *item = asCollection(List)->item(i);
    // Collection items are named by displayName, and a missing item gives an empty text.
    text = item ? item->displayName() : QString();
}
void TXDnXmlTCollectionMapper::Clear() { asCollection(List)->clear(); }
void TXDnXmlTCollectionMapper::AddString(const QString &)
{
    throw XmlAssertion(QStringLiteral("Use this list mapper for object Collection only"));
}

// Registries.

void RegisterPropMapper(const QMetaObject *objectClass, const TXDnXmlPropMapperClass &mapperClass)
{
    // Both the class and the factory are required; a null in either is an assertion failure.
    if (!objectClass || !mapperClass.create)
        throw XmlAssertion(QStringLiteral("Assertion failure"));
    Registries &r = registries();
    QMutexLocker lock(&r.mutex);
    for (PropEntry &e : r.props) {
        // A further mapper for a class already present joins its entry after the earlier ones; a
        // new class is appended at the end.
        if (e.cls == objectClass) {
            e.mappers.push_back(mapperClass);
            return;
        }
    }
    r.props.push_back({objectClass, {mapperClass}});
}

void UnregisterPropMapper(const TXDnXmlPropMapperClass &mapperClass)
{
    Registries &r = registries();
    QMutexLocker lock(&r.mutex);
    for (auto it = r.props.begin(); it != r.props.end();) {
        // Removed from every class; a class left with no mapper is dropped from the registry.
        std::erase(it->mappers, mapperClass);
        it = it->mappers.empty() ? r.props.erase(it) : it + 1;
    }
}

int PropMapperCount(const QMetaObject *cls)
{
    Registries &r = registries();
    QMutexLocker lock(&r.mutex);
    int count = 0;
    for (const PropEntry &e : r.props) {
        // Sums the mappers of every registered class that cls is or inherits, so a class also sees
        // the mappers of its bases.
        if (inherits(cls, e.cls))
            count += int(e.mappers.size());
    }
    return count;
}

const TXDnXmlPropMapperClass *PropMapperAt(const QMetaObject *cls, int index)
{
    Registries &r = registries();
    QMutexLocker lock(&r.mutex);
    for (const PropEntry &e : r.props) {
        if (!inherits(cls, e.cls))
            continue;
        // index counts across matching entries in registry order. Example: QObject holds one
        // mapper and a class X holds two; for a class derived from X, index 0 gives the QObject
        // mapper, 1 and 2 those of X, and 3 gives nullptr. A negative index gives nullptr.
        if (index < int(e.mappers.size()))
            return index < 0 ? nullptr : &e.mappers.at(index);
        index -= int(e.mappers.size());
    }
    return nullptr;
}

void RegisterListMapper(const QMetaObject *listClass, const TXDnXmlListMapperClass &mapperClass)
{
    Registries &r = registries();
    QMutexLocker lock(&r.mutex);
    for (const ListEntry &e : r.lists) {
        // Only a repeat of the exact class is refused; a subclass of a registered class may
        // register its own mapper.
        if (e.cls == listClass) {
            throw XmlError(QStringLiteral("There already is a list mapper %1 associated with class %2")
                               .arg(QLatin1String(e.mapper.name), components::className(listClass)));
        }
    }
    r.lists.push_back({listClass, mapperClass});
}

const TXDnXmlListMapperClass *FindListMapper(const QMetaObject *cls)
{
    Registries &r = registries();
    QMutexLocker lock(&r.mutex);
    for (const ListEntry &e : r.lists) {
        // The first entry in registration order whose class cls inherits wins, so a subclass
        // mapper registered after its base's mapper is never found for that subclass.
        if (inherits(cls, e.cls))
            return &e.mapper;
    }
    return nullptr;
}
