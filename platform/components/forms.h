#pragma once
// Forms and frames: the roots that own the components of a form text. A form class
// reads its form resource in its constructor (loadFormResource) and its handler methods
// are its slots.
#include "platform/components/controlproperties.h"
#include "platform/components/event.h"

#include <QDialog>
#include <QPointer>

class QAbstractButton;

namespace components {

/// Modal results of a form, as the buttons' ModalResult gives them.
enum ModalResultValue { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

/// A form: a top-level window (a dialog when shown modal), in Arial 8 points unless its
/// form text names another font.
class TForm : public QDialog {
    Q_OBJECT
public:
    /// Where the form opens.
    enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                     poMainFormCenter, poOwnerFormCenter };
    Q_ENUM(TPosition)
    /// The frame: bsSizeable and bsSizeToolWin can be resized by the user, the others not.
    enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
    Q_ENUM(TFormBorderStyle)
private:
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(int ClientWidth READ width WRITE setWidth STORED false)
    Q_PROPERTY(int ClientHeight READ height WRITE setHeight STORED false)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString Hint READ hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ showHint WRITE setShowHint)
    Q_PROPERTY(bool KeyPreview READ keyPreview WRITE setKeyPreview)
    Q_PROPERTY(QWidget *ActiveControl READ activeControl WRITE setActiveControl)
    Q_PROPERTY(TPosition Position READ position WRITE setPosition)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(components::Event OnCreate READ onCreate WRITE setOnCreate)
    Q_PROPERTY(components::Event OnShow READ onShow WRITE setOnShow)
    Q_PROPERTY(components::Event OnClose READ onClose WRITE setOnClose)
    Q_CLASSINFO("Default.Tag", "0")
    Q_CLASSINFO("Default.Enabled", "true")
    Q_CLASSINFO("Default.KeyPreview", "false")
    Q_CLASSINFO("Default.Position", "poDesigned")
    Q_CLASSINFO("Default.BorderStyle", "bsSizeable")
public:
    explicit TForm(QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int value) { m_tag = value; }
    int left() const { return x(); }
    void setLeft(int value) { move(value, y()); }
    int top() const { return y(); }
    void setTop(int value) { move(x(), value); }
    void setWidth(int value) { setSize(QSize(value, height())); }
    void setHeight(int value) { setSize(QSize(width(), value)); }
    TPosition position() const { return m_position; }
    void setPosition(TPosition value) { m_position = value; }
    TFormBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TFormBorderStyle value);
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &value) { setWindowTitle(value); }
    QString hint() const { return toolTip(); }
    void setHint(const QString &value) { setToolTip(value); }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool value) { m_showHint = value; }
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool value) { m_keyPreview = value; }
    QWidget *activeControl() const { return m_activeControl.data(); }
    void setActiveControl(QWidget *control);
    Event onCreate() const { return m_onCreate; }
    void setOnCreate(const Event &value) { m_onCreate = value; }
    Event onShow() const { return m_onShow; }
    void setOnShow(const Event &value) { m_onShow = value; }
    Event onClose() const { return m_onClose; }
    void setOnClose(const Event &value) { m_onClose = value; }

    /// Shows the form modal and gives its modal result.
    int showModal() { return exec(); }
    /// The modal result set so far (mrNone while open).
    int modalResult() const { return result(); }
    /// Sets the modal result; a result other than mrNone closes a modal form.
    void setModalResult(int value);
    /// Esc and the close box: the form closes with mrCancel.
    void reject() override;

    /// The button a dialog key presses, as on the platform: for Esc the visible, enabled
    /// button marked Cancel; for Enter the button that has the focus, else the one marked
    /// Default. Null when none.
    QAbstractButton *dialogKeyButton(int key) const;

    /// The controls Tab stops at, in tab order: each parent's controls in the order they
    /// were placed on it (or as their TabOrder numbers them), a container's controls where
    /// the container stands; of radio buttons that exclude each other only the checked one
    /// (or the first when none is). Hidden and disabled controls included.
    QList<QWidget *> tabStops() const;

protected:
    /// Fires OnCreate; a form class calls it once its form is loaded.
    void doCreate() { m_onCreate.fire(this); }
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    /// Esc presses the Cancel button when there is one.
    void keyPressEvent(QKeyEvent *event) override;
    /// Tab and Shift+Tab follow tabStops().
    bool focusNextPrevChild(bool next) override;

private:
    void setSize(QSize size);
    void placeOnScreen();

    TPosition m_position = poDesigned;
    TFormBorderStyle m_borderStyle = bsSizeable;
    int m_tag = 0;
    bool m_showHint = false;
    bool m_keyPreview = false;
    QPointer<QWidget> m_activeControl;
    Event m_onCreate;
    Event m_onShow;
    Event m_onClose;
};

/// A frame: a panel with a form text of its own, placed on forms. A frame class reads
/// its form resource in its constructor; the frame owns its components.
class TFrame : public QWidget {
    Q_OBJECT
    COMPONENTS_CONTROL_PROPERTIES
public:
    explicit TFrame(QWidget *parent = nullptr) : QWidget(parent) {}
};

} // namespace components
