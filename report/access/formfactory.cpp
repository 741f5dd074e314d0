/*
 * Keeps a name-keyed registry of form creators, creates and shows a registered form on request,
 * and answers the lookup-form interface through the same path. One registry lives in g_factory
 * between LoadAccessUnits and UnloadAccessUnits, which also install and restore the login
 * procedures.
 */
#include "report/access/formfactory.h"

#include "report/access/loginprocedures.h"
#include "report/base/baseerror.h"

#include <utility>

namespace {

// Owned by the load and unload pair. A plain pointer has no destructor of its own that
// could run before the unload at exit.
TXFormFactory *g_factory = nullptr;

} // namespace

TXFormFactory::TXFormFactory(QObject *owner) : components::Component(owner) {}

TXFormFactory::~TXFormFactory() = default;

void TXFormFactory::RegisterForm(const QString &formName, TFormInfo::Creator create)
{
    // The key is upper-cased so lookups ignore case; a second registration of a name replaces the
    // first.
    m_forms.insert(formName.toUpper(), TFormInfo{formName, std::move(create)});
}

const TFormInfo *TXFormFactory::FindForm(const QString &formName) const
{
    auto it = m_forms.constFind(formName.toUpper());
    // The pointer is into the hash and holds only until the registry changes.
    return it == m_forms.constEnd() ? nullptr : &it.value();
}

int TXFormFactory::ShowForm(const QString &formName, int kind, QWidget *parent, bool flag, const QVariant &value)
{
    const TFormInfo *info = FindForm(formName);
    if (!info || !info->create)
        return -1;
    // The creator receives the parent; a failed creation throws with its error text.
    sys::Result<FormPtr<TXForm>> made = info->create(parent);
    if (!made)
        throw BaseError(made.error().toString());
    TXForm &form = **made;
    switch (kind) {
    case 1: return form.ShowForKind1(parent, flag);
    case 2: return form.ShowForKind2(parent, flag, value);
    case 3: return form.ShowForKind3(parent, flag);
    case 5: return form.ShowForKind5(parent, flag);
    default:
        form.setBorderStyle(components::TForm::bsSingle);
        return form.showModal();
    }
}

bool TXFormFactory::QueryInterface(const QUuid &iid, void **out)
{
    // Only the lookup-form interface is answered; out is left untouched otherwise.
    if (iid != IXLookupFormFactory::iid())
        return false;
    *out = static_cast<IXLookupFormFactory *>(this);
    return true;
}

int TXFormFactory::ShowLookupForm(const QString &formName, const QVariant &values, int mode, const QString &,
                                  QVariant &)
{
    // The table name and result are ignored: mode becomes the kind, with no parent and flag false.
    return ShowForm(formName, mode, nullptr, false, values);
}

TXFormFactory *FormFactory()
{
    return g_factory;
}

void LoadAccessUnits()
{
    // A second load returns here, so the login procedures are installed only once.
    if (g_factory)
        return;
    g_factory = new TXFormFactory();
    InstallLoginProcedures();
}

void UnloadAccessUnits()
{
    if (!g_factory)
        return;
    RestoreLoginProcedures();
    // The login procedures are restored first; exchange clears the global before the registry is
    // freed.
    delete std::exchange(g_factory, nullptr);
}
