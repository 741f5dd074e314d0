#pragma once
// The form registry: forms registered by name that can be created and shown in one of the
// registry's ways, and the lookup forms the field classes ask for. The library creates one
// when it loads; nothing in the library registers a form in it.
#include "report/access/xform.h"

#include "platform/components/component.h"
#include "report/dictionary/datalayerinterfaces.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

/// One registered form: its name and how to make it.
struct TFormInfo {
    using Creator = std::function<sys::Result<FormPtr<TXForm>>(QWidget *parent)>;
    QString formName;
    Creator create;
};

/// The registry of forms, kept by upper-cased form name.
class TXFormFactory : public components::Component, public IXLookupFormFactory {
    Q_OBJECT
public:
    explicit TXFormFactory(QObject *owner = nullptr);
    ~TXFormFactory() override;

    /// Registers (or replaces) the form of that name.
    void RegisterForm(const QString &formName, TFormInfo::Creator create);
    /// The entry of that name (case ignored), nullptr when none.
    const TFormInfo *FindForm(const QString &formName) const;
    int Count() const { return int(m_forms.size()); }

    /// Creates the form of that name and shows it: kinds 1, 2, 3 and 5 through the form's
    /// ShowForKind operations, any other kind modally with a fixed border. Answers what the
    /// form answers, -1 for a name the registry does not hold. A form that cannot be
    /// created throws BaseError with the reason.
    int ShowForm(const QString &formName, int kind, QWidget *parent, bool flag, const QVariant &value);

    bool QueryInterface(const QUuid &iid, void **out) override;
    /// The lookup form of that name shown for values, in mode as the kind; -1 when the
    /// registry does not hold it. result is left as it was.
    int ShowLookupForm(const QString &formName, const QVariant &values, int mode, const QString &tableName,
                       QVariant &result) override;

private:
    QHash<QString, TFormInfo> m_forms;
};

/// The library's registry while the library is loaded; nullptr before and after.
TXFormFactory *FormFactory();

/// What the library does when it loads: creates the registry and puts its login
/// procedures in front of the connection layer's. Runs once; a second call does nothing.
void LoadAccessUnits();
/// What it does when it unloads: frees the registry and puts back the login procedures
/// found at load.
void UnloadAccessUnits();
