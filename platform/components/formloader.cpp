/*
 * Applies a parsed form tree onto an existing root object. Properties are written through the
 * meta-object system, children are created from the class registry or matched to inherited
 * components, and references to other components are resolved at the end. Loader walks the tree
 * with apply and applyChild; setValue converts each FormValue by the property's type, while
 * component references are queued as Fixups and written by resolveFixups once every object exists.
 * The root is marked loading for the whole pass, so event handlers do not fire while properties
 * change. The public functions parse text or a binary stream, or collect form resources along the
 * class chain, then hand the tree to Loader.
 */
#include "platform/components/formloader.h"

#include "platform/components/classregistry.h"
#include "platform/components/collection.h"
#include "platform/components/component.h"
#include "platform/components/event.h"
#include "platform/components/formresources.h"
#include "platform/components/formstream.h"

#include <QColor>
#include <QFont>
#include <QMetaProperty>
#include <QWidget>

#include <memory>

namespace components {

namespace {

using sys::ErrorCode;

sys::Error loadError(ErrorCode code, const QObject *object, const QString &property, const QString &what)
{
    // The location in messages is the object's name, else its class name, followed by the dotted
    // property, e.g. "Error reading Button1.Font.Size: ...".
    QString where = object ? object->objectName() : QString();
    if (where.isEmpty())
        where = className(object);
    if (!property.isEmpty())
        where += QLatin1Char('.') + property;
    return sys::makeError(code, QStringLiteral("Error reading %1: %2").arg(where, what));
}

int findProperty(const QMetaObject *meta, const QString &name)
{
    const QByteArray latin = name.toLatin1();
    // The exact name is tried first, then a case-insensitive scan over all properties, so
    // "caption" finds "Caption".
    int index = meta->indexOfProperty(latin.constData());
    if (index >= 0)
        return index;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (QString::fromLatin1(meta->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool isObjectProperty(const QMetaProperty &p)
{
    return p.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// A component reference waiting for the end of the load: which property of which object, the name
// to look up and the scope it was written in. The QPointer fields let resolveFixups notice an
// object deleted in the meantime.
struct Fixup {
    QPointer<QObject> object;
    QString property;
    QString target;
    QPointer<QObject> scope;
};

class Loader {
public:
    explicit Loader(QObject *root) : m_root(root) {}

    sys::Result<void> run(const FormObject &form)
    {
        if (!m_root)
            return sys::makeError(ErrorCode::Invalid, QStringLiteral("No object to load a form onto"));
        // The root must inherit the form's class or carry the same class name ignoring case;
        // otherwise nothing is touched.
        if (!inheritsClass(m_root, form.className.toLatin1().constData())
            && form.className.compare(className(m_root), Qt::CaseInsensitive) != 0) {
            return sys::makeError(ErrorCode::Invalid, QStringLiteral("A form of class %1 cannot be loaded onto %2")
                                                          .arg(form.className, className(m_root)));
        }
        if (!form.name.isEmpty())
            m_root->setObjectName(form.name);
        // Restoring the earlier value instead of clearing it keeps a root that an enclosing load
        // already marked still marked afterwards.
        const bool wasLoading = isLoading(m_root);
        setLoading(m_root, true);
        auto applied = apply(m_root, form, m_root, 0);
        // Fixups are resolved only when every property and child applied; on failure the queue is
        // dropped with the Loader.
        if (applied)
            applied = resolveFixups();
        setLoading(m_root, wasLoading);
        return applied;
    }

    sys::Result<void> setProperty(QObject *object, const FormProperty &property, QObject *scope)
    {
        // Dotted names walk sub-objects: for "Font.Size" the loop stops at Font, and for
        // "Owner.Panel.Caption" it follows Owner and Panel before setting Caption on what it
        // reached.
        const QStringList path = property.name.split(QLatin1Char('.'));
        QObject *target = object;
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            const int index = findProperty(target->metaObject(), path.at(i));
            if (index < 0)
                return loadError(ErrorCode::BadFormat, object, property.name, QStringLiteral("Property %1 does not exist").arg(path.at(i)));
            const QMetaProperty p = target->metaObject()->property(index);
            // A two-part name ending in Strings on a string-list property, e.g. "Items.Strings",
            // sets the list itself.
            if (i + 2 == path.size() && path.last().compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0
                && p.metaType() == QMetaType::fromType<QStringList>())
                return setValue(target, p, property.value, scope, property.name);
            // A font is a value and not an object, so the part after it is handled by setFontPart.
            if (i + 2 == path.size() && p.metaType() == QMetaType::fromType<QFont>())
                return setFontPart(target, p, path.last(), property.value, property.name);
            if (!isObjectProperty(p))
                return loadError(ErrorCode::BadFormat, object, property.name, QStringLiteral("Property %1 holds no object").arg(path.at(i)));
            // Each step reads the object the property currently holds; a null one fails instead of
            // being created.
            target = p.read(target).value<QObject *>();
            if (!target)
                return loadError(ErrorCode::BadFormat, object, property.name, QStringLiteral("Property %1 is nil").arg(path.at(i)));
        }
        const int index = findProperty(target->metaObject(), path.last());
        if (index < 0)
            return loadError(ErrorCode::BadFormat, object, property.name, QStringLiteral("Property %1 does not exist").arg(path.last()));
        return setValue(target, target->metaObject()->property(index), property.value, scope, property.name);
    }

    bool allowFixups = true;

private:
    sys::Result<void> apply(QObject *object, const FormObject &node, QObject *scope, int depth)
    {
        // The depth limit stops deeply nested input from recursing without bound.
        if (depth > maxFormDepth)
            return loadError(ErrorCode::BadFormat, object, {}, QStringLiteral("Objects nested too deep"));
        // Each node's own properties are written before any of its children are visited.
        for (const FormProperty &property : node.properties) {
            if (auto set = setProperty(object, property, scope); !set)
                return set;
        }
        for (const FormObject &child : node.children) {
            if (auto done = applyChild(object, child, scope, depth); !done)
                return done;
        }
        return {};
    }

    sys::Result<void> applyChild(QObject *parent, const FormObject &child, QObject *scope, int depth)
    {
        // An inherited entry changes a component that an ancestor form already created, found by
        // name in scope, instead of creating one.
        if (child.kind == FormObject::Kind::Inherited) {
            QObject *existing = findComponent(scope, child.name);
            if (!existing)
                return loadError(ErrorCode::BadFormat, parent, {}, QStringLiteral("Inherited component %1 not found").arg(child.name));
            return apply(existing, child, scope, depth + 1);
        }
        // Names must be unique within scope, so a new component whose name is already taken fails.
        if (!child.name.isEmpty() && findComponent(scope, child.name))
            return loadError(ErrorCode::BadFormat, parent, {}, QStringLiteral("A component named %1 already exists").arg(child.name));
        std::unique_ptr<QObject> created(createComponent(child.className, scope, parent));
        if (!created)
            return loadError(ErrorCode::BadFormat, parent, {}, QStringLiteral("Class %1 not found").arg(child.className));
        created->setObjectName(child.name);
        // An inline frame has read its own form in its constructor; the entries here
        // override its components, which the frame owns.
        QObject *childScope = child.kind == FormObject::Kind::Inline ? created.get() : scope;
        // The guard shows whether the object was deleted while it was applied; if so, the
        // unique_ptr is released so it is not deleted a second time. On other failures the
        // unique_ptr deletes the half-built component.
        QPointer<QObject> guard(created.get());
        auto applied = apply(created.get(), child, childScope, depth + 1);
        if (!applied) {
            if (!guard)
                created.release();
            return applied;
        }
        // On success the unique_ptr lets go, so the component is not deleted here.
        created.release();
        return {};
    }

    sys::Result<void> setValue(QObject *target, const QMetaProperty &p, const FormValue &value, QObject *scope, const QString &name)
    {
        auto bad = [&](const QString &what) { return loadError(ErrorCode::BadFormat, target, name, what); };
        // A read-only object property may still be filled with a collection, because its items are
        // added to the collection it already holds.
        if (!p.isWritable() && !(isObjectProperty(p) && value.kind == FormValue::Kind::Collection))
            return bad(QStringLiteral("Property is read-only"));
        const QMetaType type = p.metaType();
        QVariant v;
        using K = FormValue::Kind;
        if (type == QMetaType::fromType<Event>()) {
            if (value.kind != K::Identifier)
                return bad(QStringLiteral("Handler name expected"));
            // The handler is looked up on the root with the signature that the target's class
            // declares for this property.
            const QByteArray parameters = eventParameters(target->metaObject(), p.name());
            const Event event(m_root, value.text, parameters);
            // nil unbinds what an inherited form bound.
            const bool nil = value.text.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0;
            // nil passes with an unbound event, which is written and so clears the property.
            if (!event.isAssigned() && !nil)
                return bad(parameters.isEmpty()
                               ? QStringLiteral("Method %1 not found").arg(value.text)
                               : QStringLiteral("Method %1(%2) not found").arg(value.text, QString::fromLatin1(parameters)));
            v = QVariant::fromValue(event);
        } else if (p.isEnumType()) {
            const QMetaEnum e = p.enumerator();
            bool ok = false;
            int number = 0;
            // Integers are taken as the raw value without checking. Identifiers work only for
            // plain enums and sets only for flags, whose members are OR-ed together: [a, b] with
            // values 1 and 4 gives 5. One unknown member fails the whole set.
            if (value.kind == K::Integer) {
                number = int(value.integer);
                ok = true;
            } else if (value.kind == K::Identifier && !p.isFlagType()) {
                number = e.keyToValue(value.text.toLatin1().constData(), &ok);
            } else if (value.kind == K::Set && p.isFlagType()) {
                ok = true;
                for (const QString &m : value.members) {
                    bool one = false;
                    const int bit = e.keyToValue(m.toLatin1().constData(), &one);
                    ok = ok && one;
                    number |= bit;
                }
            }
            if (!ok)
                return bad(QStringLiteral("Invalid property value %1").arg(value.toText()));
            v = QVariant(number);
        } else if (type == QMetaType::fromType<bool>()) {
            // True and False are matched ignoring case, and an integer counts as true when it is
            // nonzero.
            if (value.kind == K::Identifier && value.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                v = true;
            else if (value.kind == K::Identifier && value.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                v = false;
            else if (value.kind == K::Integer)
                v = value.integer != 0;
            else
                return bad(QStringLiteral("True or False expected"));
        } else if (type == QMetaType::fromType<int>() || type == QMetaType::fromType<qint64>()
                   || type == QMetaType::fromType<uint>() || type == QMetaType::fromType<quint64>()) {
            if (value.kind != K::Integer)
                return bad(QStringLiteral("Integer expected"));
            // The 64-bit integer is stored as is and is converted to the property's own integer
            // type by the write below.
            v = QVariant(value.integer);
        } else if (type == QMetaType::fromType<double>() || type == QMetaType::fromType<float>()) {
            // An integer is accepted for a floating-point property and widened to double.
            if (value.kind == K::Integer)
                v = double(value.integer);
            else if (value.kind == K::Float)
                v = value.number;
            else
                return bad(QStringLiteral("Number expected"));
        } else if (type == QMetaType::fromType<QString>()) {
            if (value.kind != K::String && value.kind != K::Identifier)
                return bad(QStringLiteral("String expected"));
            v = value.text;
        } else if (type == QMetaType::fromType<QStringList>()) {
            if (value.kind != K::List)
                return bad(QStringLiteral("List expected"));
            QStringList lines;
            for (const FormValue &item : value.items) {
                if (item.kind != K::String && item.kind != K::Identifier)
                    return bad(QStringLiteral("String expected in list"));
                lines.append(item.text);
            }
            v = lines;
        } else if (type == QMetaType::fromType<QByteArray>()) {
            if (value.kind == K::Binary)
                v = value.binary;
            else if (value.kind == K::String)
                v = value.text.toUtf8();
            else
                return bad(QStringLiteral("Binary data expected"));
        } else if (type == QMetaType::fromType<QColor>()) {
            // As $00BBGGRR, the colour words' order; clNone is no colour.
            if (value.kind == K::Identifier && value.text.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0)
                v = QVariant::fromValue(QColor());
            else if (value.kind == K::Integer && value.integer >= 0 && value.integer <= 0xFFFFFF)
                v = QVariant::fromValue(QColor(int(value.integer & 0xFF), int((value.integer >> 8) & 0xFF),
                                               int((value.integer >> 16) & 0xFF)));
            else
                return bad(QStringLiteral("Colour expected as $00BBGGRR or clNone"));
        } else if (isObjectProperty(p)) {
            if (value.kind == K::Collection)
                return fillCollection(target, p, value, scope, name);
            if (value.kind != K::Identifier)
                return bad(QStringLiteral("Component name expected"));
            // nil writes a null pointer at once; any other name is queued, since the component it
            // names may not exist yet.
            if (value.text.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
                v = QVariant::fromValue<QObject *>(nullptr);
            } else {
                // setFormProperty turns fixups off because nothing resolves the queue after its
                // single property.
                if (!allowFixups)
                    return loadError(ErrorCode::Invalid, target, name, QStringLiteral("Component references need the whole form"));
                m_fixups.push_back(Fixup{target, QString::fromLatin1(p.name()), value.text, scope});
                return {};
            }
        } else {
            return bad(QStringLiteral("Property of type %1 cannot be read").arg(QString::fromLatin1(type.name())));
        }
        // The write fails when the variant cannot be converted to the property's type, and that is
        // reported as an invalid value.
        if (!p.write(target, v))
            return bad(QStringLiteral("Invalid property value %1").arg(value.toText()));
        return {};
    }

    /// Font.Name, Font.Size (points) and Font.Style ([fsBold, fsItalic, fsUnderline]).
    sys::Result<void> setFontPart(QObject *target, const QMetaProperty &p, const QString &part, const FormValue &value,
                                  const QString &name)
    {
        auto bad = [&](const QString &what) { return loadError(ErrorCode::BadFormat, target, name, what); };
        using K = FormValue::Kind;
        // Each part changes a copy of the current font and writes it back, so Font.Name and
        // Font.Size given as separate entries keep each other.
        QFont font = p.read(target).value<QFont>();
        if (part.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
            if (value.kind != K::String)
                return bad(QStringLiteral("String expected"));
            font.setFamily(value.text);
        } else if (part.compare(QLatin1String("Size"), Qt::CaseInsensitive) == 0) {
            // points is computed before the kind check but used only after that check passes;
            // !(points > 0) also rejects NaN, zero and negative sizes.
            const double points = value.kind == K::Integer ? double(value.integer) : value.number;
            if ((value.kind != K::Integer && value.kind != K::Float) || !(points > 0))
                return bad(QStringLiteral("A size in points expected"));
            font.setPointSizeF(points);
        } else if (part.compare(QLatin1String("Style"), Qt::CaseInsensitive) == 0) {
            if (value.kind != K::Set)
                return bad(QStringLiteral("Set of font styles expected"));
            // Style replaces all three flags: any style not listed is cleared, so [] gives a plain
            // font.
            font.setBold(false);
            font.setItalic(false);
            font.setUnderline(false);
            for (const QString &member : value.members) {
                if (member.compare(QLatin1String("fsBold"), Qt::CaseInsensitive) == 0)
                    font.setBold(true);
                else if (member.compare(QLatin1String("fsItalic"), Qt::CaseInsensitive) == 0)
                    font.setItalic(true);
                else if (member.compare(QLatin1String("fsUnderline"), Qt::CaseInsensitive) == 0)
                    font.setUnderline(true);
                else
                    return bad(QStringLiteral("Invalid font style %1").arg(member));
            }
        } else {
            return bad(QStringLiteral("Property %1 does not exist").arg(part));
        }
        if (!p.write(target, QVariant::fromValue(font)))
            return bad(QStringLiteral("Cannot set the font"));
        return {};
    }

    sys::Result<void> fillCollection(QObject *target, const QMetaProperty &p, const FormValue &value, QObject *scope, const QString &name)
    {
        auto *collection = qobject_cast<Collection *>(p.read(target).value<QObject *>());
        if (!collection)
            return loadError(ErrorCode::BadFormat, target, name, QStringLiteral("Property holds no collection"));
        collection->clear();
        // Each entry adds one item and sets its properties through setProperty, so dotted names
        // work inside items too; the first failing property stops the fill.
        for (const auto &itemProps : value.collection) {
            CollectionItem *item = collection->add();
            for (const FormProperty &property : itemProps) {
                if (auto set = setProperty(item, property, scope); !set)
                    return set;
            }
        }
        return {};
    }

    sys::Result<void> resolveFixups()
    {
        for (const Fixup &f : m_fixups) {
            // A fixup whose object was deleted before resolving is skipped.
            if (!f.object)
                continue;
            // Lookup order: the scope the reference was written in, then the root, then the root's
            // own name, so a property can point at the form itself.
            QObject *found = findComponent(f.scope ? f.scope.data() : m_root, f.target);
            if (!found && f.scope != m_root)
                found = findComponent(m_root, f.target);
            if (!found && f.target.compare(m_root->objectName(), Qt::CaseInsensitive) == 0)
                found = m_root;
            if (!found)
                return loadError(ErrorCode::BadFormat, f.object, f.property, QStringLiteral("Component %1 not found").arg(f.target));
            const QMetaObject *meta = f.object->metaObject();
            const QMetaProperty p = meta->property(meta->indexOfProperty(f.property.toLatin1().constData()));
            const QMetaObject *wanted = p.metaType().metaObject();
            // The found object must inherit the property's pointer class, e.g. a QWidget *
            // property rejects a plain QObject.
            if (wanted && !found->metaObject()->inherits(wanted))
                return loadError(ErrorCode::BadFormat, f.object, f.property, QStringLiteral("%1 is no %2").arg(f.target, className(wanted)));
            // Write through a variant of the property's own pointer type.
            QVariant v(p.metaType(), &found);
            if (!p.write(f.object, v))
                return loadError(ErrorCode::BadFormat, f.object, f.property, QStringLiteral("Cannot set %1").arg(f.target));
        }
        // The queue is emptied only after every fixup succeeded.
        m_fixups.clear();
        return {};
    }

    QObject *m_root;
    std::vector<Fixup> m_fixups;
};

} // namespace

sys::Result<void> loadForm(QObject *root, const FormObject &form)
{
    return Loader(root).run(form);
}

sys::Result<void> loadFormText(QObject *root, const QByteArray &text)
{
    // Parse errors are returned unchanged and nothing is applied.
    auto form = parseFormText(text);
    if (!form)
        return form.error();
    return loadForm(root, *form);
}

sys::Result<void> loadFormStream(QObject *root, const QByteArray &stream)
{
    auto form = readFormStream(stream);
    if (!form)
        return form.error();
    return loadForm(root, *form);
}

sys::Result<void> loadFormResource(QObject *root)
{
    if (!root)
        return sys::makeError(ErrorCode::Invalid, QStringLiteral("No object to load a form onto"));
    std::vector<std::pair<QString, QByteArray>> streams;
    // Collects a form resource, where one exists, for each class from root's own class up through
    // its base classes.
    for (const QMetaObject *meta = root->metaObject(); meta; meta = meta->superClass()) {
        const QString name = className(meta);
        QByteArray stream = findFormResource(name);
        if (!stream.isEmpty())
            streams.emplace_back(name, std::move(stream));
    }
    if (streams.empty())
        return sys::makeError(ErrorCode::NotFound, QStringLiteral("Resource %1 not found").arg(className(root)));
    // Loads in reverse, so the most basic class's form comes first, and each descendant's form can
    // override it and use Inherited entries for the components its ancestors created.
    for (auto it = streams.rbegin(); it != streams.rend(); ++it) {
        if (auto loaded = loadFormStream(root, it->second); !loaded)
            return loaded.error().withContext(QStringLiteral("form resource %1").arg(it->first));
    }
    return {};
}

sys::Result<void> setFormProperty(QObject *object, const FormProperty &property, QObject *root)
{
    if (!object)
        return sys::makeError(ErrorCode::Invalid, QStringLiteral("No object"));
    // root serves as both the object that holds handlers and the scope for component lookups.
    Loader loader(root);
    loader.allowFixups = false;
    return loader.setProperty(object, property, root);
}

} // namespace components
