#pragma once
// The language form, base of every dialog of the library: translates itself from the
// language file, lets a Ctrl+click rename a caption in the language file, turns Enter
// into a move to the next control, and handles Ctrl+F, Esc and Ctrl+Alt+X.
#include "report/access/xform.h"

#include <QPointer>
#include <QSet>

#include <functional>

class QKeyEvent;

class TLangForm : public TXForm {
    Q_OBJECT
    Q_PROPERTY(bool EnterKeyToTabKey READ enterKeyToTabKey WRITE SetEnterKeyToTabKey)
    Q_CLASSINFO("Default.EnterKeyToTabKey", "true")
public:
    explicit TLangForm(QWidget *parent = nullptr);
    ~TLangForm() override;

    bool enterKeyToTabKey() const { return m_enterKeyToTabKey; }
    virtual void SetEnterKeyToTabKey(bool value) { m_enterKeyToTabKey = value; }
    /// Upper-cased file name of the language file the form was last translated with.
    QString langFileSeen() const { return m_langFileSeen; }
    int resolution() const { return m_resolution; }
    bool layoutRestored() const { return m_layoutRestored; }

    /// Translates the form and attaches the caption-editing handlers.
    virtual void InitLanguage();
    /// Translates the form from the current language file; a failure shows message 12
    /// and closes the form.
    virtual void TranslateSelf();
    /// Lookup combos: no class of this system has one, so nothing changes.
    virtual void SetupLookupCombos(QObject *owner);
    virtual void SetupLookupCombo(QObject *sender);

    /// Ctrl+click on a caption: asks for a new text and writes it to the language file.
    void ControlMouseUp(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    /// The same for the active page of a page control.
    void PageControlMouseUp(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    /// Keys the form sees first: Ctrl+F, Esc (modal), Ctrl+Alt+X; true when consumed.
    bool FormKeyDown(QKeyEvent *event);
    /// Enter as Tab when both the form and the settings ask for it; true when consumed.
    bool KeyPress(int &key);

protected:
    void AfterConstruction() override { InitLanguage(); }
    void CreateDone() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool filterEvent(QObject *watched, QEvent *event);
    void renameCaption(QObject *captionHolder);
    void fitToWorkArea();

    bool m_enterKeyToTabKey = true;
    bool m_forwarding = false; // passing a key on to its control
    QSet<QObject *> m_captionEditors; // compared by address only, never dereferenced when gone
    QString m_langFileSeen;
    int m_resolution = 0;
    bool m_layoutRestored = false;
};
