#pragma once
// A language form with a form text of its own, for the tests.
#include "report/access/langform.h"

#include <QStringList>

class TAccessTestForm : public TLangForm {
    Q_OBJECT
    Q_PROPERTY(QString AdminPassword READ adminPassword WRITE setAdminPassword)
public:
    using TLangForm::TLangForm;
    QString adminPassword() const { return m_password; }
    void setAdminPassword(const QString &value) { m_password = value; }
    /// Order of the creation steps, as the hooks saw them.
    QStringList steps;
    /// Names of the forms whose AfterDestroy ran.
    static QStringList &destroyed()
    {
        static QStringList names;
        return names;
    }

protected:
    void LoadCustomXml() override
    {
        steps << QStringLiteral("custom");
        TLangForm::LoadCustomXml();
    }
    void AfterDestroy() override { destroyed() << objectName(); }
    void CreateDone() override
    {
        steps << QStringLiteral("done");
        TLangForm::CreateDone();
    }

private:
    QString m_password = QStringLiteral("s3cret");
};
