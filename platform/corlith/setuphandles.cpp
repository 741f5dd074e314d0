// The C handles to settings documents: the shared documents behind them and how many
// references each handle has, so a caller who holds one keeps its document alive while
// Corlith reads another file.
#include "platform/corlith/setupstate.h"

#include "platform/corlith/logging.h"

#include <QHash>

#include <mutex>

namespace corlith {
namespace {

struct Held {
    IniDocumentRef doc;
    int references = 0;
};

struct Handles {
    std::mutex mutex;
    QHash<const void *, Held> held;
};

// Never destroyed: holders let their handles go from their own static destructors.
Handles &handles()
{
    static Handles *h = new Handles;
    return *h;
}

} // namespace

CorlithSetup *shareSetup(const IniDocumentRef &doc)
{
    if (!doc)
        return nullptr;
    Handles &h = handles();
    const std::lock_guard lock(h.mutex);
    Held &held = h.held[doc.get()];
    held.doc = doc;
    ++held.references;
    return reinterpret_cast<CorlithSetup *>(doc.get());
}

CorlithSetup *retainSetup(CorlithSetup *root)
{
    Handles &h = handles();
    const std::lock_guard lock(h.mutex);
    const auto it = h.held.find(root);
    if (it == h.held.end()) {
        qCWarning(lcCorlith) << "a settings handle that was never given out was retained";
        return nullptr;
    }
    ++it->references;
    return root;
}

void releaseSetup(CorlithSetup *root)
{
    IniDocumentRef last;  // let go outside the lock
    Handles &h = handles();
    const std::lock_guard lock(h.mutex);
    const auto it = h.held.find(root);
    if (it == h.held.end()) {
        qCWarning(lcCorlith) << "a settings handle that was never given out was released";
        return;
    }
    if (--it->references == 0) {
        last = std::move(it->doc);
        h.held.erase(it);
    }
}

IniDocumentRef readSettings(const QString &path, const text::Codec &codec, int32_t &rc)
{
    sys::Result<text::IniDocument> read = text::IniDocument::load(path, codec);
    if (read.ok()) {
        rc = 0;
        return std::make_shared<text::IniDocument>(std::move(read.value()));
    }
    qCWarning(lcCorlith).noquote() << read.error().message;
    rc = read.error().code == sys::ErrorCode::NotFound ? 1 : 2;
    return std::make_shared<text::IniDocument>(codec, path);
}

} // namespace corlith
