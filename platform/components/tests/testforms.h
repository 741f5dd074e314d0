#pragma once
// Form classes and components used by the tests; their form texts sit beside them.
#include "platform/components/collection.h"
#include "platform/components/component.h"
#include "platform/components/forms.h"

#include <QByteArray>
#include <QStringList>

namespace testforms {

/// A collection item with two properties.
class TColumn : public components::CollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(int Width READ width WRITE setWidth)
public:
    QString title() const { return m_title; }
    void setTitle(const QString &v) { m_title = v; }
    int width() const { return m_width; }
    void setWidth(int v) { m_width = v; }

private:
    QString m_title;
    int m_width = 0;
};

/// A non-visual component with a collection, binary data and a reference.
class TDataHolder : public components::Component {
    Q_OBJECT
    Q_PROPERTY(components::Collection *Columns READ columns)
    Q_PROPERTY(QByteArray Data READ data WRITE setData)
    Q_PROPERTY(double Ratio READ ratio WRITE setRatio)
    Q_PROPERTY(QObject *Partner READ partner WRITE setPartner)
public:
    explicit TDataHolder(QObject *owner = nullptr);
    components::Collection *columns() const { return m_columns; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &v) { m_data = v; }
    double ratio() const { return m_ratio; }
    void setRatio(double v) { m_ratio = v; }
    QObject *partner() const { return m_partner.data(); }
    void setPartner(QObject *v) { m_partner = v; }

private:
    components::Collection *m_columns;
    QByteArray m_data;
    double m_ratio = 0;
    QPointer<QObject> m_partner;
};

/// The ancestor form: its own components come from its own form text.
class TfrmStreamBase : public components::TForm {
    Q_OBJECT
public:
    explicit TfrmStreamBase(QWidget *parent = nullptr) : components::TForm(parent) {}
    QStringList calls;
public slots:
    void baseClick(QObject *sender);
};

/// The descendant form: inherits the ancestor's components and adds its own.
class TfrmStreamTest : public TfrmStreamBase {
    Q_OBJECT
public:
    explicit TfrmStreamTest(QWidget *parent = nullptr) : TfrmStreamBase(parent) {}
public slots:
    void btnOkClick(QObject *sender);
    void actRunExecute(QObject *sender);
    void formCreated();
};

/// Registers the test classes once.
void registerTestClasses();

} // namespace testforms
