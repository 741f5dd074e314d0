#pragma once
// The identifier table that the XML writer and reader share: identifier -> object,
// identifiers compared ignoring case. An object that is freed leaves the table.
#include "platform/components/component.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <vector>

class TXDnXmlDictionary : public components::Component {
    Q_OBJECT
public:
    explicit TXDnXmlDictionary(QObject *owner = nullptr);

    /// The highest numeric identifier entered so far; clearing keeps it.
    qint32 LastId = 0;

    /// Enters object under id. A new id for an object already entered under another
    /// fails the assertion "Xml Dictionary failure, ..."; an existing id moves to object.
    void Add(QObject *object, const QString &id);
    /// Empties the table; LastId stays.
    void Clear();
    /// LastId + 1, which becomes LastId.
    QString NewId();
    /// The identifier of object, empty when absent.
    QString IdOf(const QObject *object) const;
    /// The object of id, nullptr when absent.
    QObject *ObjectOf(const QString &id) const;
    int Count() const { return int(m_entries.size()); }
    QObject *ObjectAt(int index) const;

private:
    struct Entry {
        QString id;
        QPointer<QObject> object;
    };
    int indexOfId(const QString &id) const;
    void forget(QObject *gone);
    std::vector<Entry> m_entries;
    QSet<const QObject *> m_watched;
};
