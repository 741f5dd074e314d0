#pragma once
// Forms and components for the tests of the XML persistence, translation and saved
// states; their form texts sit in forms/.
#include "platform/components/collection.h"
#include "platform/components/component.h"
#include "platform/components/forms.h"
#include "platform/components/lists.h"

#include <QColor>
#include <QFont>

#include <ostream>

/// Readable QStrings in the messages of failed checks.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace basetest {

class TXmlColumn : public components::CollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Title MEMBER m_title)
    Q_PROPERTY(int Width MEMBER m_width)
public:
    QString m_title;
    int m_width = 0;
};

/// A component with every kind of list, a reference and properties with and without
/// declared defaults.
class TXmlHolder : public components::Component {
    Q_OBJECT
    Q_PROPERTY(components::Collection *Columns READ columns)
    Q_PROPERTY(components::TStringList *Lines READ lines)
    Q_PROPERTY(components::TList *Links READ links)
    Q_PROPERTY(QObject *Partner READ partner WRITE setPartner)
    Q_PROPERTY(int Count MEMBER m_count)
    Q_PROPERTY(int Level MEMBER m_level)
    Q_PROPERTY(int Secret MEMBER m_secret STORED false)
    Q_PROPERTY(double Ratio MEMBER m_ratio)
    Q_PROPERTY(QColor Colour MEMBER m_colour)
    Q_PROPERTY(QFont Font MEMBER m_font)
    Q_CLASSINFO("Default.Level", "3")
public:
    explicit TXmlHolder(QObject *owner = nullptr);
    components::Collection *columns() const { return m_columns; }
    components::TStringList *lines() const { return m_lines; }
    components::TList *links() const { return m_links; }
    QObject *partner() const { return m_partner.data(); }
    void setPartner(QObject *p) { m_partner = p; }
    int m_count = 0;
    int m_level = 3;
    int m_secret = 0;
    double m_ratio = 0;
    QColor m_colour = Qt::white;
    QFont m_font;

private:
    components::Collection *m_columns;
    components::TStringList *m_lines;
    components::TList *m_links;
    QPointer<QObject> m_partner;
};

/// The form of the XML tests.
class TfrmXmlTest : public components::TForm {
    Q_OBJECT
public:
    explicit TfrmXmlTest(QWidget *parent = nullptr) : components::TForm(parent) {}
    int runs = 0;
public slots:
    void actRunExecute() { ++runs; }
    void otherExecute() {}
};

/// The form of the translation tests (section "frmLangTest").
class TfrmLangTest : public components::TForm {
    Q_OBJECT
public:
    explicit TfrmLangTest(QWidget *parent = nullptr) : components::TForm(parent) {}
};

/// A frame placed on the translation form.
class TfraLangPart : public components::TFrame {
    Q_OBJECT
public:
    explicit TfraLangPart(QWidget *parent = nullptr) : components::TFrame(parent) {}
};

/// Registers the classes above and the library's controls.
void registerBaseTestClasses();

/// A form of class T loaded from tests/forms/<file>; fails the test when it cannot.
QByteArray formText(const char *file);

} // namespace basetest
