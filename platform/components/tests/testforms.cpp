/*
 * Test components and forms that the loader builds by class name: the click handlers append
 * "handler:sender" to calls, so a test can check which handler each event reached and in what
 * order, and registerTestClasses makes the three classes known to the loader.
 */
#include "testforms.h"

#include "platform/components/classregistry.h"

namespace testforms {

TDataHolder::TDataHolder(QObject *owner)
    : components::Component(owner), m_columns(components::Collection::of<TColumn>(this))
{
}

void TfrmStreamBase::baseClick(QObject *sender)
{
    calls.append(QStringLiteral("baseClick:") + sender->objectName());
}

void TfrmStreamTest::btnOkClick(QObject *sender)
{
    calls.append(QStringLiteral("btnOkClick:") + sender->objectName());
}

void TfrmStreamTest::actRunExecute(QObject *sender)
{
    calls.append(QStringLiteral("actRunExecute:") + sender->objectName());
}

void TfrmStreamTest::formCreated()
{
    calls.append(QStringLiteral("formCreated"));
}

void registerTestClasses()
{
    components::registerClass<TDataHolder>();
    components::registerClass<TfrmStreamBase>();
    components::registerClass<TfrmStreamTest>();
}

} // namespace testforms
