/*
 * Saves and restores the states of check boxes, radio buttons and speed buttons in "velmora.ini"
 * under the setup path, keyed by object name within a section. Only direct children are visited at
 * each level, with group boxes recursed into. The prefix for per-program files is the file name of
 * the module holding this code, compared against the host executable.
 */
#include "report/base/controlstates.h"

#include "report/base/baseerror.h"
#include "report/base/inisetup.h"
#include "report/base/xelsetup.h"

#include "platform/components/buttonsandpages.h"
#include "platform/components/component.h"
#include "platform/components/standardcontrols.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/corlith_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

using components::inheritsClass;

namespace {

QString velmoraIni()
{
    return GetSetupPath() + QStringLiteral("velmora.ini");
}

bool isCheckControl(const QObject *c)
{
    return inheritsClass(c, "TCheckBox") || inheritsClass(c, "TRadioButton");
}

QList<QWidget *> childControls(QWidget *container)
{
    return container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

void saveStates(TXelVelmoraIniFile &file, QWidget *container, const QString &section)
{
    // Controls of any other kind are skipped, and group boxes recurse on the same open file, so
    // one Save writes everything.
    for (QWidget *c : childControls(container)) {
        if (isCheckControl(c) || inheritsClass(c, "TSpeedButton")) {
            if (c->isEnabled())
                file.WriteBool(section, c->objectName(), static_cast<QAbstractButton *>(c)->isChecked());
            else
                file.WriteString(section, c->objectName(), QStringLiteral("DISABLED"));
        } else if (inheritsClass(c, "TGroupBox")) {
            SaveGroupStates(file, c, section);
        }
    }
}

// The file-name part of the file this code was loaded from.
QString ownModulePath()
{
    Dl_info info{};
    // dladdr on this function's own address names the file of the module holding this code; a
    // failure gives an empty path.
    if (dladdr(reinterpret_cast<void *>(&GetProgramPrefix), &info) && info.dli_fname)
        return QString::fromLocal8Bit(info.dli_fname);
    return {};
}

} // namespace

void SaveGroupStates(TXelVelmoraIniFile &file, QWidget *groupBox, const QString &section)
{
    if (groupBox)
        saveStates(file, groupBox, section);
}

void SaveControlStates(QWidget *form, const QString &section)
{
    if (!form)
        return;
    TXelVelmoraIniFile file(velmoraIni());
    saveStates(file, form, section);
    // A failed save throws BaseError naming the file.
    if (!file.Save())
        throw BaseError(QStringLiteral("Cannot write ") + velmoraIni());
}

void LoadControlStates(QWidget *container, const QString &section)
{
    if (!container)
        return;
    TXelVelmoraIniFile file(velmoraIni());
    for (QWidget *c : childControls(container)) {
        if (isCheckControl(c) || inheritsClass(c, "TSpeedButton")) {
            auto *button = static_cast<QAbstractButton *>(c);
            // The raw string is read first to tell "DISABLED" apart, case-insensitively; for an
            // absent key, ReadBool's default is the control's current state, so it stays as it is.
            const QString text = file.ReadString(section, c->objectName(), QString());
            if (text.toUpper() != QLatin1String("DISABLED")) {
                const bool on = file.ReadBool(section, c->objectName(), button->isChecked());
                // Speed buttons take a down state instead of a checked state.
                if (auto *speed = qobject_cast<components::ToolButtonBase *>(c))
                    speed->setDownState(on);
                else
                    button->setChecked(on);
            } else {
                button->setChecked(false);
                c->setEnabled(false);
            }
        } else if (inheritsClass(c, "TGroupBox")) {
            // Each group box reopens the settings file through this recursive call.
            LoadControlStates(c, section);
        }
    }
}

QString GetProgramPrefix()
{
    const QString own = ownModulePath();
    // The host executable's path comes from the /proc/self/exe link.
    const QString host = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    // An unknown own path, or one whose file name matches the host's case-insensitively, means
    // this code runs as the program itself, so the prefix is empty.
    if (own.isEmpty() || QFileInfo(own).fileName().compare(QFileInfo(host).fileName(), Qt::CaseInsensitive) == 0)
        return {};
    return corlith::text([&](char *buf, int size) { return ExtractFileNameC(own.toUtf8().constData(), buf, size); });
}

QString GetProgramFilePath(const QString &name)
{
    // Plain concatenation with no separator: with an empty prefix, "custom.xml" resolves to the
    // setup path followed by "custom.xml".
    return GetSetupPath() + GetProgramPrefix() + name;
}
