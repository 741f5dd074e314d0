#pragma once
// The basic interface every data-layer interface derives from: interface queries by
// identifier and reference counting. Objects are owned by their QObject parents, so the
// count documents sharing only and never frees.
#include <QObject>
#include <QUuid>

namespace data {

/// The basic interface; derive interfaces from it virtually.
class IInterface {
public:
    virtual ~IInterface() = default;
    /// Puts the interface with identifier iid into *out and answers true, or answers false.
    virtual bool QueryInterface(const QUuid &iid, void **out) = 0;
    /// Counts a new user; answers the count.
    virtual int AddRef() { return ++m_refCount; }
    /// Counts a user gone; answers the count (the owner, not the count, frees the object).
    virtual int Release() { return m_refCount > 0 ? --m_refCount : 0; }

private:
    int m_refCount = 0;
};

/// The interface I (with a static iid()) offered by object, or nullptr.
template <class I>
I *supports(IInterface *object)
{
    void *out = nullptr;
    return object && object->QueryInterface(I::iid(), &out) ? static_cast<I *>(out) : nullptr;
}

/// The same for a component that may implement interfaces.
template <class I>
I *supports(QObject *object)
{
    return supports<I>(dynamic_cast<IInterface *>(object));
}

} // namespace data
