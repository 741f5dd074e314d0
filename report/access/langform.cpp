#include "report/access/langform.h"

#include "platform/components/component.h"
#include "platform/components/handlerguard.h"
#include "report/access/logging.h"
#include "report/base/messages.h"
#include "platform/system/prompt.h"
#include "report/base/formtranslation.h"
#include "report/base/inisetup.h"
#include "report/base/language.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>

namespace {

bool editsCaption(const QObject *object)
{
    // Group boxes of the plain kind only: a radio group's caption is no label.
    return components::inheritsClass(object, "TCustomLabel") || components::inheritsClass(object, "TGroupBox")
        || components::inheritsClass(object, "TCheckBox");
}

// Components of a form and, recursively, of the frames it owns.
void collectOwned(const QObject *owner, QList<QObject *> &into)
{
    for (QObject *component : components::ownedComponents(owner)) {
        into.append(component);
        if (components::inheritsClass(component, "TFrame"))
            collectOwned(component, into);
    }
}

} // namespace

TLangForm::TLangForm(QWidget *parent) : TXForm(parent)
{
    setKeyPreview(true);
    setOldCreateOrder(true);
    setBorderStyle(bsSingle);
    setPosition(poScreenCenter);
    qApp->installEventFilter(this);
}

TLangForm::~TLangForm()
{
    qApp->removeEventFilter(this);
    // The controls outlive this part of the form: stop their notifications first.
    for (QObject *editor : std::as_const(m_captionEditors))
        disconnect(editor, nullptr, this, nullptr);
    m_captionEditors.clear();
}

void TLangForm::CreateDone()
{
    m_resolution = 254;
    m_layoutRestored = false;
}

void TLangForm::InitLanguage()
{
    if (designing())
        return;
    TranslateSelf();
    QList<QObject *> owned;
    collectOwned(this, owned);
    for (QObject *component : owned) {
        if (editsCaption(component) || components::inheritsClass(component, "TPageControl"))
        {
            m_captionEditors.insert(component);
            connect(component, &QObject::destroyed, this, [this](QObject *gone) { m_captionEditors.remove(gone); });
        }
    }
    SetupLookupCombos(this);
}

void TLangForm::TranslateSelf()
{
    if (designing())
        return;
    try {
        TranslateForm(this, m_langFileSeen);
    } catch (const std::exception &error) {
        // A translation that fails half-way leaves a form no one should use.
        qCWarning(lcAccess).noquote() << objectName() << "could not be translated:" << error.what();
        ShowMsgError(12, -1);
        close();
    }
}

void TLangForm::SetupLookupCombos(QObject *owner)
{
    for (QObject *component : components::ownedComponents(owner)) {
        if (components::className(component).contains(QLatin1String("DBLookUpCombo"), Qt::CaseInsensitive))
            SetupLookupCombo(component);
    }
}

void TLangForm::SetupLookupCombo(QObject *) {}

void TLangForm::renameCaption(QObject *captionHolder)
{
    const QString name = captionHolder->objectName();
    const QString caption = captionHolder->property("Caption").toString();
    std::optional<QString> text = sys::prompts().inputText(objectName(), name, caption);
    if (!text)
        return;
    WriteLangText(objectName(), name, *text);
    captionHolder->setProperty("Caption", *text);
}

void TLangForm::ControlMouseUp(QObject *sender, Qt::MouseButton, Qt::KeyboardModifiers shift)
{
    if (!shift.testFlag(Qt::ControlModifier) || designing())
        return;
    renameCaption(sender);
}

void TLangForm::PageControlMouseUp(QObject *sender, Qt::MouseButton, Qt::KeyboardModifiers shift)
{
    if (!shift.testFlag(Qt::ControlModifier) || designing())
        return;
    auto *pages = qobject_cast<QTabWidget *>(sender);
    if (pages && pages->currentWidget())
        renameCaption(pages->currentWidget());
}

bool TLangForm::FormKeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F && mods.testFlag(Qt::ControlModifier)) {
        Locate(true);
        return true;
    }
    if (event->key() == Qt::Key_Escape && isModal()) {
        reject();
        return true;
    }
    if (event->key() == Qt::Key_X && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        WriteFormXml();
        return true;
    }
    return false;
}

bool TLangForm::KeyPress(int &key)
{
    if (m_enterKeyToTabKey && (gIniSetup.GenSys & IniBits::Enter) && HandleEnterKey(key))
        return true;
    return false;
}

bool TLangForm::eventFilter(QObject *watched, QEvent *event)
{
    bool consumed = false;
    // An input whose handling failed has been answered by the message: it goes no further.
    if (!components::guarded([&] { consumed = filterEvent(watched, event); }))
        return true;
    return consumed;
}

bool TLangForm::filterEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_captionEditors.contains(watched)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (components::inheritsClass(watched, "TPageControl"))
            PageControlMouseUp(watched, mouse->button(), mouse->modifiers());
        else if (editsCaption(watched))
            ControlMouseUp(watched, mouse->button(), mouse->modifiers());
        return false;
    }
    if (event->type() != QEvent::KeyPress || !keyPreview())
        return false;
    if (m_forwarding)
        return false;
    // The form sees the keys of its own controls first.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWidgetType() || widget->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // As on the platform, a dialog key that presses a button (Enter on the focused
    // button or with a default one, Esc with a Cancel button) goes to it before the form.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
        if (dialogKeyButton(key->key()))
            return false;
    }
    if (FormKeyDown(key))
        return true;
    int code = key->key();
    if (!KeyPress(code))
        return false;
    if (code != 0) {
        // Enter that stays Enter (in a grid) goes on to the control, once: unused, it
        // would come back here for each parent and move the grid again.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        m_forwarding = true;
        QCoreApplication::sendEvent(widget, &copy);
        m_forwarding = false;
    }
    return true;
}

void TLangForm::keyPressEvent(QKeyEvent *event)
{
    // A form that is not modal leaves Esc to its controls instead of closing.
    if (event->key() == Qt::Key_Escape && !isModal()) {
        event->ignore();
        return;
    }
    TXForm::keyPressEvent(event);
}

void TLangForm::showEvent(QShowEvent *event)
{
    TXForm::showEvent(event);
    fitToWorkArea();
}

void TLangForm::changeEvent(QEvent *event)
{
    TXForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        fitToWorkArea();
}

void TLangForm::fitToWorkArea()
{
    if ((parentWidget() && !isWindow()) || windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const QScreen *screen = this->screen();
    if (!screen || windowState().testFlag(Qt::WindowMaximized))
        return;
    const QRect area = screen->availableGeometry();
    if (frameGeometry().width() >= area.width()) {
        // Moved first: moving a maximised window would undo the maximising. A fixed
        // frame does not stop the maximising.
        move(area.topLeft());
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}
