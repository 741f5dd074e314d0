#pragma once
// The library's own dialog controls, so that its form texts name the library's classes.
// All but TXBitBtn add nothing to their bases and are translated by the class rules of
// the form walk; TXBitBtn translates itself through the language interface.
#include "platform/components/buttonsandpages.h"
#include "platform/components/standardcontrols.h"

#include <QObject>
#include <QString>

/// The language interface: a component that translates itself. Of its six operations
/// only Translate is called by this library; the others keep their places.
class IXLangComponent {
public:
    virtual ~IXLangComponent() = default;
    virtual QObject *LangComponent(int value) = 0;
    virtual void LangSetText(const QString &text) = 0;
    virtual QObject *LangOption(int value) = 0;
    virtual QObject *LangState(int value) = 0;
    /// Translates the component's texts from section; def is not used.
    virtual void Translate(const QString &section, const QString &def) = 0;
    virtual void LangNotify(const QString &text, bool flag) = 0;
};

#define IXLangComponent_iid "{E61EB4F7-995F-43CA-BFF4-496B4917EA1F}"
Q_DECLARE_INTERFACE(IXLangComponent, IXLangComponent_iid)

class TXLabel : public components::TLabel {
    Q_OBJECT
public:
    explicit TXLabel(QWidget *parent = nullptr) : components::TLabel(parent) {}
};

class TXGroupBox : public components::TGroupBox {
    Q_OBJECT
public:
    explicit TXGroupBox(QWidget *parent = nullptr) : components::TGroupBox(parent) {}
};

class TXCheckBox : public components::TCheckBox {
    Q_OBJECT
public:
    explicit TXCheckBox(QWidget *parent = nullptr) : components::TCheckBox(parent) {}
};

class TXComboBox : public components::TComboBox {
    Q_OBJECT
public:
    explicit TXComboBox(QWidget *parent = nullptr) : components::TComboBox(parent) {}
};

class TXRadioButton : public components::TRadioButton {
    Q_OBJECT
public:
    explicit TXRadioButton(QWidget *parent = nullptr) : components::TRadioButton(parent) {}
};

class TXEdit : public components::TEdit {
    Q_OBJECT
public:
    explicit TXEdit(QWidget *parent = nullptr) : components::TEdit(parent) {}
};

/// The tab sheet of the library's dialogs (tabs drawn by Qt's own tab widget).
class TXdxTabSheet : public components::TTabSheet {
    Q_OBJECT
public:
    explicit TXdxTabSheet(QWidget *parent = nullptr) : components::TTabSheet(parent) {}
};

/// A button that translates its caption and hint itself.
class TXBitBtn : public components::TBitBtn, public IXLangComponent {
    Q_OBJECT
    Q_INTERFACES(IXLangComponent)
public:
    explicit TXBitBtn(QWidget *parent = nullptr) : components::TBitBtn(parent) {}

    QObject *LangComponent(int) override { return this; }
    void LangSetText(const QString &) override {}
    QObject *LangOption(int) override { return this; }
    QObject *LangState(int) override { return this; }
    void Translate(const QString &section, const QString &def) override;
    void LangNotify(const QString &, bool) override {}
};

/// Registers the classes above for streaming (once; later calls do nothing).
void RegisterXComponents();
