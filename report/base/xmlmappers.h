#pragma once
// Property and list mappers: how the XML writer and reader list an object's published
// properties and read and write them as text, and walk the items of list objects. Both
// kinds are found through class registries, so further kinds of objects can be mapped.
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>

#include "report/base/baseerror.h"

#include <memory>

class TXDnXmlPropMapper;
class TXDnXmlListMapper;

/// Property kinds, numbered as the kinds of the run-time type information.
enum TPropKind {
    pkUnknown = 0, pkInteger, pkChar, pkEnumeration, pkFloat, pkString, pkSet, pkClass, pkMethod,
    pkWChar, pkLString, pkWString, pkVariant, pkArray, pkRecord, pkInterface, pkInt64, pkDynArray,
};
/// Every kind but unknown and method: the mappers' default.
inline constexpr quint32 DefaultPropKinds = 261886;
/// All eighteen kinds, as the writer and reader set them.
inline constexpr quint32 AllPropKinds = 262143;

/// A property mapper "class": its name and how to make one on an object.
struct TXDnXmlPropMapperClass {
    const char *name;
    std::unique_ptr<TXDnXmlPropMapper> (*create)(QObject *obj);
    friend bool operator==(const TXDnXmlPropMapperClass &a, const TXDnXmlPropMapperClass &b) { return a.create == b.create; }
};

/// A list mapper "class": its name and how to make one on a list and its items' owner.
struct TXDnXmlListMapperClass {
    const char *name;
    std::unique_ptr<TXDnXmlListMapper> (*create)(QObject *list, QObject *owner);
    friend bool operator==(const TXDnXmlListMapperClass &a, const TXDnXmlListMapperClass &b) { return a.create == b.create; }
};

/// Lists an object's properties and reads and writes them as text.
class TXDnXmlPropMapper {
public:
    explicit TXDnXmlPropMapper(QObject *obj);
    virtual ~TXDnXmlPropMapper() = default;

    QObject *Obj;
    bool StoreReadOnly = false;

    virtual int Count() const = 0;
    virtual bool IsStored(int i) const = 0;
    virtual void GetValueText(int i, QString &text) const = 0;
    virtual bool SetValueText(int i, const QString &text) = 0;
    /// Throws the error SetValueText would for text, changing nothing (the reader's dry run).
    virtual void CheckValueText(int i, const QString &text) const { Q_UNUSED(i); Q_UNUSED(text); }
    virtual void PropName(int i, QString &text) const = 0;
    virtual bool IsObject(int i) const = 0;
    virtual bool IsMethod(int i) const = 0;
    virtual bool IsWritable(int i) const = 0;
    virtual bool IsExternalComponent(int i) const = 0;
    virtual QObject *GetObject(int i) const = 0;
    virtual bool SetObject(int i, QObject *object) = 0;
    virtual void GetMethodName(int i, QString &text) const = 0;
    virtual void SetMethod(int i, const QString &text) = 0;
    virtual bool IsDefault(int i) const = 0;
    /// Sets the kinds listed (TPropKind bits); the mapper lists again when they change.
    virtual void SetKinds(quint32 kinds) { Q_UNUSED(kinds); }
    /// The object whose methods name event handlers.
    virtual void SetRoot(QObject *root) { Q_UNUSED(root); }
    /// An object property whose object the property holds by value (a font, a picture,
    /// a control's lines): a plain object no list mapper maps, so nothing of it is read.
    virtual bool HoldsValueObject(int i) const { Q_UNUSED(i); return false; }
};

/// The property mapper over the meta-object system's published properties (those of
/// our own classes: Qt's own properties, which are no part of a form text, stay out).
class TXDnXmlRttiPropMapper : public TXDnXmlPropMapper {
public:
    explicit TXDnXmlRttiPropMapper(QObject *obj);

    quint32 Kinds() const { return m_kinds; }
    QObject *Root() const { return m_root.data(); }

    int Count() const override { return int(m_props.size()); }
    bool IsStored(int i) const override;
    void GetValueText(int i, QString &text) const override;
    bool SetValueText(int i, const QString &text) override;
    void CheckValueText(int i, const QString &text) const override;
    void PropName(int i, QString &text) const override;
    bool IsObject(int i) const override;
    bool IsMethod(int i) const override;
    bool IsWritable(int i) const override;
    bool IsExternalComponent(int i) const override;
    bool HoldsValueObject(int i) const override;
    QObject *GetObject(int i) const override;
    bool SetObject(int i, QObject *object) override;
    void GetMethodName(int i, QString &text) const override;
    void SetMethod(int i, const QString &text) override;
    bool IsDefault(int i) const override;
    void SetKinds(quint32 kinds) override;
    void SetRoot(QObject *root) override { m_root = root; }

    /// The kind of a published property (TPropKind).
    static TPropKind KindOf(const QMetaProperty &property);

private:
    void build();
    QMetaProperty prop(int i) const { return m_props.at(i); }
    /// The value text stands for; throws XmlError for a text the property cannot take.
    QVariant valueOf(int i, const QString &text) const;

    QList<QMetaProperty> m_props;
    quint32 m_kinds = DefaultPropKinds;
    QPointer<QObject> m_root;
};

/// The mapper class registered for every object.
class TXDnXmlRttiObjPropMapper : public TXDnXmlRttiPropMapper {
public:
    using TXDnXmlRttiPropMapper::TXDnXmlRttiPropMapper;
    static const TXDnXmlPropMapperClass Class;
};

/// Walks the items of a list object.
class TXDnXmlListMapper {
public:
    TXDnXmlListMapper(QObject *list, QObject *owner) : List(list), Owner(owner) {}
    virtual ~TXDnXmlListMapper() = default;

    QObject *List;
    QObject *Owner;

    virtual int Count() const = 0;
    virtual bool IsExternalRef(int i) const = 0;
    virtual bool HoldsObjects() const = 0;
    virtual QObject *ObjectAt(int i) const = 0;
    virtual void SetObjectAt(int i, QObject *object) = 0;
    virtual void StringAt(int i, QString &text) const = 0;
    virtual void Clear() = 0;
    virtual void AddObject(QObject *object) = 0;
    virtual void AddString(const QString &text) = 0;
};

/// Object lists (components::TList).
class TXDnXmlTListMapper : public TXDnXmlListMapper {
public:
    using TXDnXmlListMapper::TXDnXmlListMapper;
    static const TXDnXmlListMapperClass Class;
    int Count() const override;
    bool IsExternalRef(int i) const override;
    bool HoldsObjects() const override { return true; }
    QObject *ObjectAt(int i) const override;
    void SetObjectAt(int i, QObject *object) override;
    void StringAt(int, QString &) const override {}
    void Clear() override;
    void AddObject(QObject *object) override;
    void AddString(const QString &text) override;
};

/// String lists (components::TStringList).
class TXDnXmlTStringListMapper : public TXDnXmlListMapper {
public:
    using TXDnXmlListMapper::TXDnXmlListMapper;
    static const TXDnXmlListMapperClass Class;
    int Count() const override;
    bool IsExternalRef(int) const override { return false; }
    bool HoldsObjects() const override { return false; }
    QObject *ObjectAt(int i) const override;
    void SetObjectAt(int, QObject *) override {}
    void StringAt(int i, QString &text) const override;
    void Clear() override;
    void AddObject(QObject *) override {}
    void AddString(const QString &text) override;
};

/// Collections (components::Collection).
class TXDnXmlTCollectionMapper : public TXDnXmlListMapper {
public:
    using TXDnXmlListMapper::TXDnXmlListMapper;
    static const TXDnXmlListMapperClass Class;
    int Count() const override;
    bool IsExternalRef(int i) const override;
    bool HoldsObjects() const override { return true; }
    QObject *ObjectAt(int i) const override;
    void SetObjectAt(int i, QObject *object) override;
    void StringAt(int i, QString &text) const override;
    void Clear() override;
    void AddObject(QObject *) override {}
    void AddString(const QString &text) override;
};

/// Appends mapperClass to objectClass's property mappers (both required).
void RegisterPropMapper(const QMetaObject *objectClass, const TXDnXmlPropMapperClass &mapperClass);
/// Removes mapperClass from every class; a class left with none leaves the registry.
void UnregisterPropMapper(const TXDnXmlPropMapperClass &mapperClass);
/// Number of property mappers of the registered classes that cls inherits from.
int PropMapperCount(const QMetaObject *cls);
/// Those mappers numbered consecutively in registration order; nullptr out of range.
const TXDnXmlPropMapperClass *PropMapperAt(const QMetaObject *cls, int index);

/// Associates a list class with its mapper; a class registered twice throws
/// XmlError "There already is a list mapper %s associated with class %s".
void RegisterListMapper(const QMetaObject *listClass, const TXDnXmlListMapperClass &mapperClass);
/// The mapper of the first registered list class that cls inherits from; nullptr when none.
const TXDnXmlListMapperClass *FindListMapper(const QMetaObject *cls);

/// An error of the XML writer and reader (the platform's general exception).
class XmlError : public BaseError {
public:
    using BaseError::BaseError;
};

/// A failed assertion of the mappers, reader or writer (the platform's assertion failure).
class XmlAssertion : public XmlError {
public:
    using XmlError::XmlError;
};
