// frmEXC: the menu entries and buttons that start the import, the saving, the
// configuration choice and the boxes of the help menu.
#include "importer/window/frmexc.h"

#include "importer/core/startup.h"
#include "importer/core/texttable.h"
#include "importer/window/helpboxes.h"
#include "importer/window/programsettings.h"
#include "platform/system/prompt.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gridwell {

void frmEXC::connectCommands()
{
    // Menu entries are found by the object names buildMenus gave them, so this runs after it; a
    // name that is not found stays unconnected. The four buttons below reach the same commands as
    // their menu entries.
    const std::pair<const char *, void (frmEXC::*)()> menuCommands[] = {
        {"MMEmptyImport", &frmEXC::EmptyImport},          {"MMImportExcel", &frmEXC::ImportRows},
        {"MMSaveImport", &frmEXC::SaveImport},            {"MMSaveImportAs", &frmEXC::SaveImportAs},
        {"MMLoadConfig", &frmEXC::ChooseConfiguration},   {"MMEditCreateConfig", &frmEXC::MMEditCreateConfig_Click},
        {"MMAbout", &frmEXC::MMAbout_Click},              {"MMSeparators", &frmEXC::MMSeparators_Click}};
    for (const auto &[name, command] : menuCommands)
        if (auto *a = findChild<QAction *>(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, command);
    connect(cmdImportExcel, &QPushButton::clicked, this, &frmEXC::ImportRows);
    connect(cmdClearImport, &QPushButton::clicked, this, &frmEXC::EmptyImport);
    connect(cmdSaveExport, &QPushButton::clicked, this, &frmEXC::SaveImport);
    connect(cmdSaveExportWith, &QPushButton::clicked, this, &frmEXC::SaveImportAs);
}

void frmEXC::ChooseConfiguration()
{
    // The first dialog opens in the program's folder, later ones in the folder of the
    // configuration chosen last; cancelling leaves everything as it was.
    if (m_configFolder.isEmpty())
        m_configFolder = ProgramFolder();
    sys::FileRequest request;
    request.title = GetUIText(8);
    request.folder = m_configFolder;
    request.filter = GetUIText(1005) + QStringLiteral(" (*.xni)");
    const QString file = sys::prompts().openFileName(request);
    if (file.isEmpty())
        return;
    m_configFolder = QFileInfo(file).absolutePath();
    // The frame title names the file only after a successful load, because ReloadConfiguration has
    // just reset the title through ApplyTexts.
    if (ReloadConfiguration(file))
        frameFields->setTitle(frameFields->title() + QStringLiteral("  [ ") + file + QStringLiteral(" ] "));
    // The mapping remembered for the current sheet is applied whether or not the load worked; with
    // no sheet key the mapping is empty.
    m_state.RememberedMapping = m_state.SheetKey.isEmpty() ? QString() : LoadMapping(m_state.SheetKey);
    m_state.ApplyMapping(m_state.RememberedMapping);
    RefreshFieldGrid();
    // After a failed load, lblFld's tag is "0", so ShowField(0) does nothing.
    ShowField(0, false);
}

void frmEXC::MMEditCreateConfig_Click()
{
    // The editor window offers its two menu entries and nothing else yet.
    QDialog frmConfig(this);
    frmConfig.setObjectName(QStringLiteral("frmConfig"));
    frmConfig.setWindowTitle(QStringLiteral("Edita / Crea Configurazione"));
    auto *layout = new QVBoxLayout(&frmConfig);
    auto *bar = new QMenuBar(&frmConfig);
    QMenu *menu = bar->addMenu(QStringLiteral("Configurazione"));
    menu->setObjectName(QStringLiteral("MConfig"));
    menu->addAction(QStringLiteral("Salva Configurazione"))->setObjectName(QStringLiteral("MMSaveConfig"));
    menu->addAction(QStringLiteral("Salva Configurazione con nome ..."))
        ->setObjectName(QStringLiteral("MMSaveConfigAs"));
    layout->setMenuBar(bar);
    frmConfig.resize(480, 320);
    // exec blocks until the dialog closes; the dialog lives on the stack and is destroyed on
    // return.
    frmConfig.exec();
}

void frmEXC::MMAbout_Click()
{
    frmAbout box;
    box.exec();
}

void frmEXC::MMSeparators_Click()
{
    frmSeparators box(this);
    box.exec();
}

} // namespace gridwell
