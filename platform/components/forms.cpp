#include "platform/components/forms.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace components {

TForm::TForm(QWidget *parent) : QDialog(parent) {}

void TForm::setActiveControl(QWidget *control)
{
    m_activeControl = control;
    if (control && isVisible())
        control->setFocus();
}

void TForm::setModalResult(int value)
{
    setResult(value);
    if (value != mrNone)
        done(value);
}

void TForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_activeControl)
        m_activeControl->setFocus();
    m_onShow.fire(this);
}

void TForm::closeEvent(QCloseEvent *event)
{
    m_onClose.fire(this);
    QDialog::closeEvent(event);
}

} // namespace components
