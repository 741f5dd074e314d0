#pragma once
// The form resources of the running module (library or program): the resource section
// that the form compiler's sources put into it, read in memory.
#include "platform/components/formresourceblob.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace components {

/// Every resource embedded in the module that holds this code (empty when none).
const std::vector<ResourceEntry> &embeddedResources();

/// The form stream of a form class (resource name = class name, ignoring case); empty
/// when the module holds none.
QByteArray findFormResource(const QString &className);

} // namespace components
