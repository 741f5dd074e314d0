#pragma once
// The save dialog of "Save as": the export files of the same format with their
// descriptions, a name and a description. Its answer goes to the settings store's
// SavedFileName and SavedDescription, both empty when nothing is to be saved.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace gridwell {

class frmSave : public QDialog {
    Q_OBJECT
public:
    explicit frmSave(QWidget *parent = nullptr);

    /// Caption, output folder and extension, proposed description and the list entries.
    void SetAll(const QString &sCaption, const QString &sOutputFolder, const QString &sOutputExtension,
                const QString &sDescr, const QStringList &cFiles);

    /// The name a list entry stands for: its text before the description ("   [ "), or
    /// before "[" when it has none, trimmed.
    static QString EntryName(const QString &entry);

    void cmdOK_Click();
    void cmdAnnulla_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void lstFiles_Click();

    QString m_outputFolder;
    QString m_outputExtension;
    QString m_description;
    QStringList m_files;
    bool m_activated = false;
    bool m_selecting = false;

    QListWidget *lstFiles = nullptr;
    QLineEdit *txtSave = nullptr;
    QLineEdit *txtDescr = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QLabel *lblSave = nullptr;
    QLabel *lblDescr = nullptr;
};

} // namespace gridwell
