/*
 * Keeps identifier/object pairs in insertion order and finds identifiers by a linear,
 * case-insensitive search. Objects are held by QPointer, and each one is registered once for a
 * free notification, on which forget drops its entries. Numeric identifiers raise LastId, and
 * NewId counts on from there.
 */
#include "report/base/xmldictionary.h"

#include "report/base/xmlmappers.h"

#include <limits>

TXDnXmlDictionary::TXDnXmlDictionary(QObject *owner) : components::Component(owner) {}

int TXDnXmlDictionary::indexOfId(const QString &id) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id.compare(id, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void TXDnXmlDictionary::forget(QObject *gone)
{
    m_watched.remove(gone);
    // Entries whose QPointer already reads null are dropped as well, whichever object they once
    // held.
    std::erase_if(m_entries, [gone](const Entry &e) { return e.object.isNull() || e.object.data() == gone; });
}

void TXDnXmlDictionary::Add(QObject *object, const QString &id)
{
    const int at = indexOfId(id);
    if (at < 0) {
        // A null object has no identifier, so it can be entered under several new identifiers.
        if (!IdOf(object).isEmpty())
            throw XmlAssertion(QStringLiteral("Xml Dictionary failure, the object associated with id ") + id
                               + QStringLiteral(" was already in the dictionary"));
        m_entries.push_back(Entry{id, object});
    } else {
        m_entries[at].object = object;
    }
    // m_watched keeps the notification from being registered twice; Clear leaves it intact, so an
    // object entered again after Clear is not registered again.
    if (object && !m_watched.contains(object)) {
        m_watched.insert(object);
        components::notifyOnFree(object, this, [this](QObject *gone) { forget(gone); });
    }
    bool numeric = false;
    const qint64 number = id.toLongLong(&numeric);
    // Only identifiers that parse whole as integers count: "42" raises LastId to 42 when it is
    // higher, while "a42" or a number beyond qint32 leaves it unchanged.
    if (numeric && number > LastId && number <= std::numeric_limits<qint32>::max())
        LastId = qint32(number);
}

void TXDnXmlDictionary::Clear()
{
    m_entries.clear();
}

QString TXDnXmlDictionary::NewId()
{
    ++LastId;
    return QString::number(LastId);
}

QString TXDnXmlDictionary::IdOf(const QObject *object) const
{
    if (!object)
        return {};
    for (const Entry &e : m_entries) {
        if (e.object.data() == object)
            return e.id;
    }
    return {};
}

QObject *TXDnXmlDictionary::ObjectOf(const QString &id) const
{
    const int at = indexOfId(id);
    return at < 0 ? nullptr : m_entries[at].object.data();
}

QObject *TXDnXmlDictionary::ObjectAt(int index) const
{
    return index >= 0 && index < Count() ? m_entries[index].object.data() : nullptr;
}
