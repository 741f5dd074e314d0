/*
 * Gives the test holder its owned lists and registers the test and library classes so form texts
 * naming them can load. formText reads a form text from report/base/tests/forms in the source
 * tree.
 */
#include "basetestforms.h"

#include "report/base/xcomponents.h"

#include "platform/components/classregistry.h"
#include "testsupport/testfiles.h"

namespace basetest {

// Each list has this holder as owner; the partner is a QPointer and starts null.
TXmlHolder::TXmlHolder(QObject *owner)
    : components::Component(owner), m_columns(components::Collection::of<TXmlColumn>(this)),
      m_lines(new components::TStringList(this)), m_links(new components::TList(this))
{
}

void registerBaseTestClasses()
{
    // The library's controls are registered alongside the test classes, so form texts can use
    // both.
    RegisterXComponents();
    components::registerClass<TXmlColumn>();
    components::registerClass<TXmlHolder>();
    components::registerClass<TfrmXmlTest>();
    components::registerClass<TfrmLangTest>();
    components::registerClass<TfraLangPart>();
}

QByteArray formText(const char *file)
{
    return testsupport::readAll(testsupport::sourcePath(QStringLiteral("report/base/tests/forms/") + QLatin1String(file)));
}

} // namespace basetest
