#pragma once
// The object-to-XML writer: a tree of components with their published properties into
// an XML document, each object once, later meetings as references by identifier. The
// same tree gives the same bytes every time.
#include "report/base/xmldictionary.h"

#include "platform/components/component.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

struct XmlNode;

class TXDnXmlWriter : public components::Component {
    Q_OBJECT
    Q_PROPERTY(QString TopNodeName MEMBER TopNodeName)
    Q_PROPERTY(bool StoreReadOnlyProps MEMBER StoreReadOnlyProps)
    Q_PROPERTY(bool StoreTagProperty MEMBER StoreTagProperty)
    Q_PROPERTY(bool StoreNameProperty MEMBER StoreNameProperty)
    Q_PROPERTY(bool StoreDefaulProperty MEMBER StoreDefaulProperty)
    Q_PROPERTY(int PropKinds MEMBER PropKinds)
    Q_PROPERTY(TXDnXmlDictionary *Dictionary READ Dictionary WRITE SetDictionary)
public:
    explicit TXDnXmlWriter(QObject *owner = nullptr);
    ~TXDnXmlWriter() override;

    QString TopNodeName = QStringLiteral("topobj");
    bool StoreReadOnlyProps = true;
    bool StoreTagProperty = true;
    bool StoreNameProperty = true;
    bool StoreDefaulProperty = true;
    /// No effect: the mappers are always set to every kind while writing.
    int PropKinds = 261886;
    /// Answers the identifier of an object written elsewhere.
    std::function<QString(QObject *)> OnExternalRef;
    /// Gives a new object its identifier (else the dictionary numbers it).
    std::function<QString(QObject *)> OnGetNewId;
    /// Answers true for a property that must not be written (a password, a secret); the
    /// property is then left out as if it were not stored.
    std::function<bool(const QObject *object, const QString &property)> SkipProperty;
    /// The root object being written: the owner of the event handlers.
    QPointer<QObject> RootObject;

    TXDnXmlDictionary *Dictionary() const { return m_dictionary.data(); }
    void SetDictionary(TXDnXmlDictionary *dictionary);

    /// The XML text of root and everything below it. Throws XmlError.
    QString WriteToString(QObject *root);
    /// WriteToString saved to fileName in the Windows-1252 code page (characters it lacks
    /// as character references), without an XML declaration. Throws XmlError.
    void WriteToFile(const QString &fileName, QObject *root);

private:
    void WriteComponent(QObject *object, XmlNode &element, QObject *parent);
    void WriteObject(QObject *object, XmlNode &element, QObject *parent);
    void WriteReference(XmlNode &element, QObject *object);
    void WriteList(QObject *object, XmlNode &element, const QString &name, QObject *parent);
    QString GetId(QObject *object);
    TXDnXmlDictionary &effective() const;
    void resolvePending();

    std::unique_ptr<TXDnXmlDictionary> m_own;
    QPointer<TXDnXmlDictionary> m_dictionary;
    struct Pending {
        XmlNode *element;
        XmlNode *holder;
        QPointer<QObject> object;
    };
    std::vector<Pending> m_pending;
};
