/*
 * Implements the security form, which works out the host program's name and hands the form to its
 * security manager once OnCreate and BeforeSecurity have run.
 */
#include "report/access/securityform.h"

#include "platform/components/component.h"
#include "platform/system/commandline.h"

#include <QFileInfo>

QString ProgramNameOf(const QString &programPath)
{
    const QFileInfo info(programPath);
    QString name = info.fileName();
    const QString extension = info.suffix();
    // Example: "/bin/a.tar.gz" has the suffix "gz", so removing ".gz" gives "a.tar".
    if (!extension.isEmpty())
        name.remove(QLatin1Char('.') + extension, Qt::CaseInsensitive);
    return name;
}

TXSecurityForm::TXSecurityForm(QWidget *parent) : components::TForm(parent) {}

void TXSecurityForm::setSecurityManager(IXSecurityManager *manager)
{
    if (manager == m_securityManager)
        return;
    // The watch on the previous manager is dropped before the new one is stored.
    QObject::disconnect(m_managerGone);
    m_securityManager = manager;
    auto *object = dynamic_cast<QObject *>(manager);
    // A manager that is not a QObject cannot signal its destruction, so it is kept without any
    // watch.
    if (!object)
        return;
    // The connection lives with this form, so a freed form is never called either.
    m_managerGone = connect(object, &QObject::destroyed, this, [this] { m_securityManager = nullptr; });
    if (auto *component = qobject_cast<components::Component *>(object))
        component->freeNotification(this);
}

void TXSecurityForm::DoCreate()
{
    doCreate();
    m_programName = ProgramNameOf(GetParamStr(0));
    BeforeSecurity();
    ApplySecurity();
}

void TXSecurityForm::ApplySecurity()
{
    if (designing() || !m_enableSecurity || !m_securityManager)
        return;
    // "*" is passed as the action list.
    m_securityManager->ApplySecurityToForm(this, m_programName, m_group, components::className(this),
                                           QStringLiteral("*"));
}
