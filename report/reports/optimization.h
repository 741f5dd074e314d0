#pragma once
// The optimisation data cursor: binds the job held by the support library (or read
// from its file), walks its cutting layouts, draws consecutive layouts into a grid of
// cells and hit-tests a drawn layout. Consumers follow it through links.
#include "platform/components/actions.h"
#include "report/base/records.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <cstdint>
#include <functional>

class QPainter;

/// Events a provider relays to its links.
enum TXCustomMemProviderEvent { mpActive = 0, mpChanged = 1, mpChangedElaborato = 2, mpSelect = 3 };

class TXCustomMemProvider;

/// The data event of a cursor: the event and its info (0/1, or an element's address).
using TOnXelDataEvent = std::function<void(QObject *sender, TXCustomMemProviderEvent event, std::intptr_t info)>;

/// Stored options of the drawing control; bit sets of these kinds.
enum TDescriptionKind { dPosizione = 1, dSagoma = 2, dRack = 4 };
enum TShapeKind { sConcatenamento = 1, sMrror = 2 };
enum TOptionsKind { oTraversi = 1, oQuoteAssolute = 2 };
using TDescription = int;
using TShapeKindSet = int;
using TOptions = int;

/// A consumer's link to a provider. Destroying a link unlinks it.
class TXMemDataLink {
public:
    TXMemDataLink() = default;
    virtual ~TXMemDataLink();
    TXMemDataLink(const TXMemDataLink &) = delete;
    TXMemDataLink &operator=(const TXMemDataLink &) = delete;

    /// The provider linked to, or null.
    TXCustomMemProvider *Provider() const { return m_provider; }
    /// Unlinks from the current provider and links to the new one (nothing when unchanged).
    void SetProvider(TXCustomMemProvider *provider);
    /// Links to a provider; false when already linked to it or when it refuses.
    bool Link(TXCustomMemProvider *provider);
    /// Unlinks; false when not linked.
    bool Unlink();

    /// Receives a provider event; the base answers the event and does nothing.
    virtual TXCustomMemProviderEvent ProviderEvent(TXCustomMemProviderEvent event, std::intptr_t info);
    /// The provider's data changed; the base does nothing.
    virtual void DataChanged();

private:
    friend class TXCustomMemProvider;
    TXCustomMemProvider *m_provider = nullptr;
};

/// A provider that relays its events to its links, in the order they were added.
class TXCustomMemProvider : public components::TActionList {
    Q_OBJECT
public:
    explicit TXCustomMemProvider(QObject *owner = nullptr);
    /// Unlinks every remaining link.
    ~TXCustomMemProvider() override;

    /// Appends a link (not owned); false for null.
    bool AddLink(TXMemDataLink *link);
    /// Removes a link; true when it was in the list.
    bool RemoveLink(TXMemDataLink *link);
    /// Relays mpActive, mpChanged and mpChangedElaborato to every link once; others not.
    virtual void NotifyLinks(TXCustomMemProviderEvent event, std::intptr_t info);

    const QList<TXMemDataLink *> &Links() const { return m_links; }

private:
    QList<TXMemDataLink *> m_links;
};

/// The cursor over the cutting layouts of a job.
class TOptimization : public TXCustomMemProvider {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(int Item READ Item WRITE SetItem)
    Q_PROPERTY(bool UseInMemory READ UseInMemory WRITE SetUseInMemory)

public:
    explicit TOptimization(QObject *owner = nullptr);
    /// Frees the support library's current job unless UseInMemory (see Clear).
    ~TOptimization() override;

    bool Active() const { return m_active; }
    QString FileName() const { return m_fileName; }
    int Item() const { return m_item; }
    bool UseInMemory() const { return m_useInMemory; }
    JobRec Job() const { return m_job; }
    LayoutRec Element() const { return m_element; }
    int LastIndex() const { return m_lastIndex; }
    bool PastEnd() const { return m_pastEnd; }
    TOnXelDataEvent OnXelDataEvent;

    void SetActive(bool value);
    void SetItem(int value);
    /// An empty name is ignored; a missing file is reported and the old name kept.
    void SetFileName(const QString &value);
    void SetUseInMemory(bool value);
    /// Binds a given job (null deactivates) and switches UseInMemory on.
    void AssignResult(JobRec job);
    /// The support library's root.
    MainRec GetMain() const;
    /// Forgets the job; without UseInMemory the support library's current job is freed.
    void Clear();
    /// Steps to the next layout: SetItem(Item + 1).
    LayoutRec Next();
    /// Draws rows x columns consecutive layouts into the cells of rect on canvas (a
    /// painter), row by row, leaving the cursor on the last one drawn.
    void Draw(QPainter *canvas, const QRect &rect, int rows, int columns, std::uint32_t mask);
    /// The cut node under x, y of the current layout's last drawing, or null.
    void *HitTest(int x, int y);

private:
    bool m_active = false;
    QString m_fileName;
    int m_item = -1;
    bool m_useInMemory = false;
    JobRec m_job;
    LayoutRec m_element;
    int m_lastIndex = -1;
    bool m_pastEnd = false;
};

/// Drawing options of a drawing control, turned into the support library's mask.
class TDisplay : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Offcut READ Offcut WRITE SetOffcut)
    Q_PROPERTY(bool Traversi READ Traversi WRITE SetTraversi)
    Q_PROPERTY(bool Tagli READ Tagli WRITE SetTagli)
    Q_PROPERTY(bool TagliXYZVW READ TagliXYZVW WRITE SetTagliXYZVW)
    Q_PROPERTY(bool Errori READ Errori WRITE SetErrori)
    Q_PROPERTY(bool Shape READ Shape WRITE SetShape)
    Q_PROPERTY(bool Mono READ Mono WRITE SetMono)
    Q_PROPERTY(bool Multiple READ Multiple WRITE SetMultiple)
    Q_PROPERTY(bool NoDisplay READ NoDisplay WRITE SetNoDisplay)
    Q_PROPERTY(bool All READ All WRITE SetAll)

public:
    /// onChange: called after a setter changed a value (may be empty).
    explicit TDisplay(std::function<void()> onChange = {}, QObject *parent = nullptr);

    /// The OR of the mask bits of the options that are set.
    std::uint32_t GetMask() const;

    bool Offcut() const { return m_Offcut; }
    void SetOffcut(bool value) { change(m_Offcut, value); }
    bool Traversi() const { return m_Traversi; }
    void SetTraversi(bool value) { change(m_Traversi, value); }
    bool Tagli() const { return m_Tagli; }
    void SetTagli(bool value) { change(m_Tagli, value); }
    bool TagliXYZVW() const { return m_TagliXYZVW; }
    void SetTagliXYZVW(bool value) { change(m_TagliXYZVW, value); }
    bool Errori() const { return m_Errori; }
    void SetErrori(bool value) { change(m_Errori, value); }
    bool Shape() const { return m_Shape; }
    void SetShape(bool value) { change(m_Shape, value); }
    bool Mono() const { return m_Mono; }
    void SetMono(bool value) { change(m_Mono, value); }
    bool Multiple() const { return m_Multiple; }
    void SetMultiple(bool value) { change(m_Multiple, value); }
    bool NoDisplay() const { return m_NoDisplay; }
    void SetNoDisplay(bool value) { change(m_NoDisplay, value); }
    bool All() const { return m_All; }
    void SetAll(bool value) { change(m_All, value); }

private:
    void change(bool &field, bool value);
    std::function<void()> m_onChange;
    bool m_Offcut = true;
    bool m_Traversi = true;
    bool m_Tagli = true;
    bool m_TagliXYZVW = true;
    bool m_Errori = true;
    bool m_Shape = true;
    bool m_Mono = true;
    bool m_Multiple = false;
    bool m_NoDisplay = false;
    bool m_All = false;
};
