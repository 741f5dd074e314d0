#pragma once
// The application form: reads its stored definition (optionally through a text filter),
// applies the customisation file "custom.xml" of the settings folder, dumps itself to XML
// on request, moves the focus on Enter and finds records through its locate manager.
#include "report/access/securityform.h"

#include "platform/data/basicinterface.h"
#include "platform/system/result.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <memory>

class TXLocateManager;

/// Two operations without arguments that every application form offers; empty in the
/// library, and nothing in it asks for them.
class IXFormHooks : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{4317F25B-F379-44F4-97C2-66E8D1A2404A}")); }
    virtual void FormHook1() = 0;
    virtual void FormHook2() = 0;
};

/// Application form. Create it with CreateForm<T>() (or CreateCustomPlain/Replacing),
/// which runs Initialize() once the whole object exists.
class TXForm : public TXSecurityForm, public IXFormHooks {
    Q_OBJECT
public:
    explicit TXForm(QWidget *parent = nullptr);
    ~TXForm() override;

    /// Reads the stored definition of the form's classes (ancestors first), runs the
    /// creation hooks, and translates (language forms). Fails (NotFound) when no class of
    /// the chain has a stored definition, or with the loader's error naming the property.
    sys::Result<void> Initialize();

    /// Set once CloseQuery agreed to close.
    bool closing() const { return m_closing; }
    /// The find manager, created with the form.
    TXLocateManager *locateManager() const { return m_locateManager.get(); }

    /// Text filter of the custom creation path; the default gives the text unchanged.
    virtual void FilterFormText(const QByteArray &text, QByteArray &result) { result = text; }
    /// Replaces every "= " + old by "= " + new (case-sensitive) when old and new differ.
    virtual void ReplaceFormValue(const QByteArray &text, const QByteArray &oldValue, QByteArray &result,
                                  const QByteArray &newValue);

    /// Applies the settings folder's prefix + "custom.xml" to the form, when there is one.
    virtual void LoadCustomXml();
    /// Writes the form to the settings folder's prefix + Name + ".xml" (secrets left out).
    void WriteFormXml();
    /// The customisation file and the dump file of this form.
    QString customXmlPath() const;
    QString formXmlPath() const;

    /// Enter moves the focus to the next control; true when key was Enter (key then 0).
    bool HandleEnterKey(int &key);
    /// Opens the find dialog for the active control; true when a record was found.
    bool Locate(bool useControlData);

    /// Answers IXFormHooks.
    bool QueryInterface(const QUuid &iid, void **out) override;
    void FormHook1() override {}
    void FormHook2() override {}

    // The form registry's ways of showing a form (TXFormFactory); each answers 0 here.
    virtual int ShowForKind2(QWidget * /*parent*/, bool /*flag*/, const QVariant & /*value*/) { return 0; }
    virtual int ShowForKind1(QWidget * /*parent*/, bool /*flag*/) { return 0; }
    virtual int ShowForKind5(QWidget * /*parent*/, bool /*flag*/) { return 0; }
    virtual int ShowForKind3(QWidget * /*parent*/, bool /*flag*/) { return 0; }

    // Hooks that descendants fill; empty here but for AfterCreate and AfterClosed.
    virtual void SaveLayout() {}
    virtual void RestoreLayout() {}
    virtual void CreateDone() {}
    virtual void AfterCreate() { RestoreLayout(); }
    virtual void CloseDone() {}
    virtual void AfterClosed() { SaveLayout(); }
    /// Runs in DoDestroy, before destruction: a descendant's override still runs.
    virtual void AfterDestroy() {}
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void BeforeClose() {}
    virtual void AfterClose() {}

    /// Frees the find manager, then AfterDestroy. The forms of CreateForm (FormPtr) run
    /// it before they are destroyed; it runs once.
    virtual void DoDestroy();

    /// Turns on the custom creation path: stored texts pass FilterFormText and, with replace
    /// and both values given, ReplaceFormValue(old, new).
    void useCustomCreation(bool replace, const QString &oldValue = {}, const QString &newValue = {});

protected:
    void DoCreate() override;
    void BeforeSecurity() override { LoadCustomXml(); }
    /// What the constructor chain does after reading the definition (TLangForm translates).
    virtual void AfterConstruction() {}
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    sys::Result<void> readCustomDefinition();

    bool m_closing = false;
    bool m_custom = false;
    bool m_replaceValues = false;
    QString m_replaceOld;
    QString m_replaceNew;
    bool m_initialized = false;
    bool m_destroyed = false;
    std::unique_ptr<TXLocateManager> m_locateManager;
};

/// Frees a form as its creation path does: DoDestroy first, then the destructor.
struct FormDeleter {
    void operator()(TXForm *form) const
    {
        if (form)
            form->DoDestroy();
        delete form;
    }
};

/// The owner of a form made by CreateForm and its kin.
template <typename Form>
using FormPtr = std::unique_ptr<Form, FormDeleter>;

namespace xform_detail {
template <typename Form>
sys::Result<FormPtr<Form>> initialized(FormPtr<Form> form)
{
    sys::Result<void> done = form->Initialize();
    if (!done)
        return done.error();
    return sys::Result<FormPtr<Form>>(std::move(form));
}
} // namespace xform_detail

/// Makes a form of class Form and runs its creation: the usual way to create one.
template <typename Form>
sys::Result<FormPtr<Form>> CreateForm(QWidget *parent = nullptr)
{
    return xform_detail::initialized(FormPtr<Form>(new Form(parent)));
}

/// Creates a form whose stored texts pass the text filter only.
template <typename Form>
sys::Result<FormPtr<Form>> CreateCustomPlain(QWidget *parent = nullptr)
{
    FormPtr<Form> form(new Form(parent));
    form->useCustomCreation(false);
    return xform_detail::initialized(std::move(form));
}

/// Creates a form whose stored texts pass the filter and have "= old" replaced by "= new".
template <typename Form>
sys::Result<FormPtr<Form>> CreateCustomReplacing(QWidget *parent, const QString &oldValue,
                                                 const QString &newValue)
{
    FormPtr<Form> form(new Form(parent));
    form->useCustomCreation(true, oldValue, newValue);
    return xform_detail::initialized(std::move(form));
}
