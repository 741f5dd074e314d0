#pragma once
// The two boxes of the help menu: about Gridwell, and the locale's separators with
// worked examples of how numbers are read and written.
#include <QDialog>

class QLabel;

namespace gridwell {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

private:
    void Form_Load();
    QLabel *lblInfo = nullptr, *lblVT = nullptr, *LblVersion = nullptr, *lblDT = nullptr, *lblDate = nullptr;
};

class frmSeparators : public QDialog {
    Q_OBJECT
public:
    explicit frmSeparators(QWidget *parent = nullptr);

private:
    void Form_Load();
    QLabel *lblDecimal0 = nullptr, *lblThousand0 = nullptr, *lblDecimal = nullptr, *lblThousand = nullptr;
    QLabel *lblDecimalEx = nullptr, *lblThousandEx = nullptr, *lblDecThoEx = nullptr;
};

/// The version line of the about box: version, and the comment in parentheses after
/// two blanks when there is one.
QString AboutVersionLine(const QString &version, const QString &comments);

} // namespace gridwell
