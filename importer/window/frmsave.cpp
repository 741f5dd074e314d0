// frmSave: the save dialog of "Save as".
#include "importer/window/frmsave.h"

#include "importer/core/exportfile.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/texttable.h"
#include "platform/system/prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace gridwell {

// Lays out the file list across the top, then name and description each with its label, then OK
// and cancel side by side. A click, a double click or a change of the current row all fill the
// name box from the entry.
frmSave::frmSave(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSave"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    lstFiles = new QListWidget(this);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lblSave = new QLabel(GetUIText(91), this);
    lblSave->setObjectName(QStringLiteral("lblSave"));
    txtSave = new QLineEdit(this);
    txtSave->setObjectName(QStringLiteral("txtSave"));
    lblDescr = new QLabel(GetUIText(92), this);
    lblDescr->setObjectName(QStringLiteral("lblDescr"));
    txtDescr = new QLineEdit(this);
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    cmdOK = new QPushButton(GetUIText(93), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(GetUIText(94), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    layout->addWidget(lstFiles, 0, 0, 1, 2);
    layout->addWidget(lblSave, 1, 0, 1, 2);
    layout->addWidget(txtSave, 2, 0, 1, 2);
    layout->addWidget(lblDescr, 3, 0, 1, 2);
    layout->addWidget(txtDescr, 4, 0, 1, 2);
    layout->addWidget(cmdOK, 5, 0);
    layout->addWidget(cmdAnnulla, 5, 1);
    resize(480, 360);

    connect(lstFiles, &QListWidget::itemClicked, this, [this] { lstFiles_Click(); });
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, [this] { lstFiles_Click(); });
    connect(lstFiles, &QListWidget::currentRowChanged, this, [this] { lstFiles_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSave::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmSave::cmdAnnulla_Click);
}

// Only stores the values; the widgets are filled on first show, so this must come before exec.
void frmSave::SetAll(const QString &sCaption, const QString &sOutputFolder, const QString &sOutputExtension,
                     const QString &sDescr, const QStringList &cFiles)
{
    setWindowTitle(sCaption);
    m_outputFolder = sOutputFolder;
    m_outputExtension = sOutputExtension;
    m_description = sDescr;
    m_files = cFiles;
}

// "orders [v2]   [ monthly ]" cuts at the marker and gives "orders [v2]". Without a description,
// "orders [v2]" cuts at its first '[' and gives "orders".
QString frmSave::EntryName(const QString &entry)
{
    // The list puts three blanks and "[ " between a name and its description; cut there,
    // so a name holding a bracket of its own ("orders [v2]") stays whole.
    const qsizetype described = entry.indexOf(QLatin1String("   [ "));
    const qsizetype bracket = described >= 0 ? described : entry.indexOf(QLatin1Char('['));
    return (bracket >= 0 ? entry.left(bracket) : entry).trimmed();
}

// Runs its work only on the first show. Selecting row 0 fires currentRowChanged and so fills the
// name box. The stored answer is cleared, so a dialog closed without OK or cancel leaves nothing
// to save.
void frmSave::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    lstFiles->addItems(m_files);
    if (lstFiles->count() > 0)
        lstFiles->setCurrentRow(0);
    txtDescr->setText(m_description);
    settingsStore().setSavedFileName(QString());
    settingsStore().setSavedDescription(QString());
    m_activated = true;
}

void frmSave::lstFiles_Click()
{
    // The flag blocks a second entry while the name box is being set.
    if (m_selecting)
        return;
    m_selecting = true;
    if (QListWidgetItem *item = lstFiles->currentItem())
        txtSave->setText(EntryName(item->text()));
    m_selecting = false;
}

void frmSave::cmdOK_Click()
{
    const QString name = txtSave->text().trimmed();
    // An empty name still accepts the dialog with no answer stored, so the caller sees an empty
    // SavedFileName and writes nothing.
    if (!name.isEmpty()) {
        // A name with folder parts would write outside the output folder: say so and let
        // the user type another.
        if (auto checked = CheckExportName(name); !checked) {
            sys::showMessage(sys::PromptKind::Warning, windowTitle(),
                             GetUIText(1015) + QStringLiteral(" <") + name + QStringLiteral("> !\n")
                                 + checked.error().message);
            return;
        }
        QString folder = m_outputFolder;
        // Folder "C:\out", name "a" and extension "csv" give "C:/out/a.csv".
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = folder + QLatin1Char('/') + name + QLatin1Char('.') + m_outputExtension;
        const bool replace = !FileExists(path)
            || sys::showMessage(sys::PromptKind::Question, windowTitle(), GetUIText(95),
                                sys::PromptButton::Ok | sys::PromptButton::Cancel, sys::PromptButton::Cancel)
                == sys::PromptButton::Ok;
        // Declining the overwrite still closes the dialog, and the answer left empty by showEvent
        // means nothing is written.
        if (replace) {
            settingsStore().setSavedFileName(name);
            settingsStore().setSavedDescription(txtDescr->text());
        }
    }
    accept();
}

void frmSave::cmdAnnulla_Click()
{
    settingsStore().setSavedFileName(QString());
    settingsStore().setSavedDescription(QString());
    reject();
}

} // namespace gridwell
