#pragma once
// Plain lists as objects, for published properties that hold a list: an object list of
// borrowed pointers and a string list. (Collections own their items: collection.h.)
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace components {

/// A list of object pointers; it does not own them, and a freed object leaves a nil.
class TList : public QObject {
    Q_OBJECT
public:
    explicit TList(QObject *parent = nullptr) : QObject(parent) {}
    int count() const { return int(m_items.size()); }
    QObject *at(int index) const { return index >= 0 && index < m_items.size() ? m_items.at(index).data() : nullptr; }
    void set(int index, QObject *object)
    {
        if (index >= 0 && index < m_items.size())
            m_items[index] = object;
    }
    void add(QObject *object) { m_items.append(object); }
    void clear() { m_items.clear(); }

private:
    QList<QPointer<QObject>> m_items;
};

/// A list of lines.
class TStringList : public QObject {
    Q_OBJECT
public:
    explicit TStringList(QObject *parent = nullptr) : QObject(parent) {}
    QStringList lines;
};

} // namespace components
