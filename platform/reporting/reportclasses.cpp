/*
 * Registers the report form, its band classes and its printable controls with the component class
 * registry, one call per class.
 */
#include "platform/reporting/reportclasses.h"

#include "platform/components/classregistry.h"
#include "platform/reporting/band.h"
#include "platform/reporting/barcode.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"

namespace reporting {

void registerReportClasses()
{
    components::registerClass<Report>();
    // Band alone is registered by meta-object with an explicit factory that returns a new Band as
    // a QObject.
    components::registerClass(&Band::staticMetaObject, [] { return static_cast<QObject *>(new Band()); });
    components::registerClass<ChildBand>();
    components::registerClass<GroupBand>();
    components::registerClass<SubDetail>();
    components::registerClass<Label>();
    components::registerClass<DataText>();
    components::registerClass<Shape>();
    components::registerClass<Image>();
    components::registerClass<Barcode>();
}

} // namespace reporting
