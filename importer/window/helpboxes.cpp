// frmAbout and frmSeparators, the boxes of the help menu.
#include "importer/window/helpboxes.h"

#include "importer/core/settingsstore.h"
#include "importer/core/texthelpers.h"
#include "importer/core/texttable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace gridwell {

namespace {
// Creates an empty label under the given parent, so Qt deletes it along with that parent, and
// names it for lookup.
QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
} // namespace

// Version "2.1" with comments " beta " gives "2.1  ( beta )"; blank comments give "2.1" alone.
QString AboutVersionLine(const QString &version, const QString &comments)
{
    const QString comment = comments.trimmed();
    return comment.isEmpty() ? version : version + QStringLiteral("  ( ") + comment + QStringLiteral(" )");
}

// A bold title spans both columns, and below it each caption sits beside its value; Form_Load
// fills the texts during construction.
frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    lblInfo = label(this, "lblInfo");
    lblVT = label(this, "lblVT");
    LblVersion = label(this, "LblVersion");
    lblDT = label(this, "lblDT");
    lblDate = label(this, "lblDate");
    auto *title = new QLabel(QStringLiteral("<b>Gridwell</b>"), this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(lblInfo, 1, 0, 1, 2);
    layout->addWidget(lblVT, 2, 0);
    layout->addWidget(LblVersion, 2, 1);
    layout->addWidget(lblDT, 3, 0);
    layout->addWidget(lblDate, 3, 1);
    Form_Load();
}

void frmAbout::Form_Load()
{
    setWindowTitle(GetUIText(81));
    lblInfo->setText(GetUIText(82));
    lblVT->setText(GetUIText(83));
    lblDT->setText(GetUIText(84));
    QString version, date, comments;
    VersionText(version, date, comments);
    LblVersion->setText(AboutVersionLine(version, comments));
    lblDate->setText(date);
}

// Two group boxes: the first shows the locale's decimal and thousand characters, the second worked
// examples built from them.
frmSeparators::frmSeparators(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSeparators"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    auto *frame0 = new QGroupBox(this);
    auto *frame1 = new QGroupBox(this);
    auto *grid0 = new QGridLayout(frame0);
    auto *grid1 = new QGridLayout(frame1);
    lblDecimal0 = label(frame0, "lblDecimal0");
    lblDecimal = label(frame0, "lblDecimal");
    lblThousand0 = label(frame0, "lblThousand0");
    lblThousand = label(frame0, "lblThousand");
    lblDecimalEx = label(frame1, "lblDecimalEx");
    lblThousandEx = label(frame1, "lblThousandEx");
    lblDecThoEx = label(frame1, "lblDecThoEx");
    grid0->addWidget(lblDecimal0, 0, 0);
    grid0->addWidget(lblDecimal, 0, 1);
    grid0->addWidget(lblThousand0, 1, 0);
    grid0->addWidget(lblThousand, 1, 1);
    grid1->addWidget(lblDecimalEx, 0, 0);
    grid1->addWidget(lblThousandEx, 1, 0);
    grid1->addWidget(lblDecThoEx, 2, 0);
    layout->addWidget(frame0, 0, 0);
    layout->addWidget(frame1, 1, 0);
    Form_Load();
}

void frmSeparators::Form_Load()
{
    setWindowTitle(GetUIText(14));
    lblDecimal0->setText(GetUIText(98));
    lblThousand0->setText(GetUIText(99));
    SettingsStore &store = settingsStore();
    const QString decimal = store.LocaleDecimalSeparator();
    const QString thousand = store.LocaleThousandSeparator();
    lblDecimal->setText(decimal);
    lblThousand->setText(thousand);
    // This example is formatted by plainLocale itself; the two below are built from the stored
    // separator strings.
    lblDecimalEx->setText(store.plainLocale().toString(123.456) + QStringLiteral(" = 123 + (456/1000)"));
    // The patterns "###,###" and "###,###.000" group by three with the locale's characters.
    lblThousandEx->setText(QStringLiteral("123") + thousand + QStringLiteral("456 = 123456"));
    // With thousand "." and decimal ",", this reads "123.000,456 = 123000 + (456/1000)".
    lblDecThoEx->setText(QStringLiteral("123") + thousand + QStringLiteral("000") + decimal
                         + QStringLiteral("456 = 123000 + (456/1000)"));
}

} // namespace gridwell
