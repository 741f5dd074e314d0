#pragma once
// The XML reader: applies a document in the writer's format to an existing object tree:
// sets the properties it names, finds or creates the components it names, and resolves
// references between objects through identifiers.
#include "report/base/xmldictionary.h"
#include "report/base/xmlmappers.h"

#include "platform/components/component.h"
#include "platform/system/result.h"

#include <QDomElement>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

/// What reading a list does with the items there before.
enum TClearListMode { clmClear, clmFreeChildrenAndClear, clmFreeAllAndClear, clmFreeChildren, clmFreeAll };
/// How an object property given as a full object replaces the current value.
enum TSetObjPropMode { sopmSet, sopmFreeAndSet, sopmTryAssignElseSet, sopmTryAssignElseFreeAndSet };

/// Maps a class name to a class; consulted before the registered classes.
class TXDnXmlClassResolver {
public:
    virtual ~TXDnXmlClassResolver() = default;
    virtual const QMetaObject *ResolveClass(const QString &name) = 0;
};
/// The resolvers consulted first (none are registered by this library).
void RegisterClassResolver(TXDnXmlClassResolver *resolver);
void UnregisterClassResolver(TXDnXmlClassResolver *resolver);

class TXDnXmlReader : public components::Component {
    Q_OBJECT
    Q_PROPERTY(TXDnXmlDictionary *Dictionary READ Dictionary WRITE SetDictionary)
    Q_PROPERTY(bool ExceptOnMissingProps MEMBER ExceptOnMissingProps)
    Q_PROPERTY(bool ReadNameProperty MEMBER ReadNameProperty)
    Q_PROPERTY(bool ReadTagProperty MEMBER ReadTagProperty)
public:
    explicit TXDnXmlReader(QObject *owner = nullptr);
    ~TXDnXmlReader() override;

    std::function<const QMetaObject *(const QString &)> OnGetClass;
    std::function<QObject *(const QString &)> OnExternalRef;
    bool ExceptOnMissingProps = true;
    TClearListMode ClearListMode = clmClear;
    TSetObjPropMode SetObjPropMode = sopmSet;
    bool ReadNameProperty = true;
    bool ReadTagProperty = true;
    QPointer<QObject> RootObject;

    TXDnXmlDictionary *Dictionary() const { return m_dictionary.data(); }
    void SetDictionary(TXDnXmlDictionary *dictionary);

    /// Reads the file (Windows-1252) and applies it. Throws XmlError.
    void ReadFromFile(const QString &fileName, QObject *control);
    /// Applies the element of text meant for control (its Name, or "SELF"). The element
    /// is applied as a whole or not at all: a dry run first resolves every property,
    /// value, class and reference, and a failure there (XmlError) changes nothing.
    void ReadFromString(const QString &text, QObject *control);
    /// The class of that name: resolvers, then OnGetClass, then the registered classes.
    virtual const QMetaObject *ResolveClass(const QString &name);

    /// ReadFromFile with the error as a value, for callers that show it.
    sys::Result<void> tryReadFromFile(const QString &fileName, QObject *control);

private:
    void dryRun(QObject *control, const QDomElement &element);
    void ReadTree(QObject *component, const QDomElement &element, QObject *parent);
    void ReadObject(QObject *object, const QDomElement &element, QObject *parent);
    void ReadProperties(QObject *object, const QDomElement &element, const TXDnXmlPropMapperClass &mapperClass);
    void ReadObjectProperty(TXDnXmlPropMapper &mapper, int i, const QDomElement &child,
                            const TXDnXmlPropMapperClass &mapperClass);
    void ReadMethodProperty(TXDnXmlPropMapper &mapper, int i, const QString &text);
    void ReadValueProperty(TXDnXmlPropMapper &mapper, int i, const QString &text);
    void ReadList(QObject *list, const QDomElement &element, QObject *parent);
    void ClearList(TXDnXmlListMapper &mapper, QObject *ownerContext);
    /// Makes and reads an object; in a dry run the trial object is freed again (nullptr).
    QObject *CreateObject(QObject *owner, const QDomElement &element);
    void ResolveReferences();
    TXDnXmlDictionary &effective() const;
    void enter(QObject *object, const QString &id);

    std::unique_ptr<TXDnXmlDictionary> m_own;
    QPointer<TXDnXmlDictionary> m_dictionary;
    struct PropRef {
        QString id;
        QPointer<QObject> object;
        int index;
        TXDnXmlPropMapperClass mapper;
    };
    struct ListRef {
        QString id;
        QPointer<QObject> list;
        int index;
        TXDnXmlListMapperClass mapper;
    };
    std::vector<PropRef> m_propRefs;
    std::vector<ListRef> m_listRefs;
    int m_depth = 0;
    bool m_dryRun = false;      // checking only: nothing is set, freed or entered
    QStringList m_dryRefs;      // references a dry run met
};
