#pragma once
// The streaming layer's reading side: applies a form (tree, text or binary stream) to an
// existing root object. Objects of the form are created through the class registry,
// owned by the root (by the frame for a frame's own components) and placed inside the
// object they are nested in; "inherited" objects name components that already exist;
// properties are set through the meta-object system; events are bound to the root's
// handler methods by name; component references resolve once the whole form is read.
#include "platform/components/formtext.h"
#include "platform/system/result.h"

#include <QObject>

namespace components {

/// Applies form to root. The form's class must be root's class or one of its ancestors.
/// On failure the error names the object and property; a component created for an
/// object that then fails is freed again, the rest of the form stays as loaded so far.
sys::Result<void> loadForm(QObject *root, const FormObject &form);

/// Parses a form text and applies it.
sys::Result<void> loadFormText(QObject *root, const QByteArray &text);

/// Reads a binary form stream and applies it.
sys::Result<void> loadFormStream(QObject *root, const QByteArray &stream);

/// Applies the form resources of root's classes embedded in this module, from the
/// farthest ancestor that has one down to root's own class. NotFound when none has one.
sys::Result<void> loadFormResource(QObject *root);

/// Sets object's property (dotted names walk sub-objects, "Items.Strings" a string
/// list) from a form value; events bind to root's methods. Component references need the
/// whole form and are refused here (Invalid).
sys::Result<void> setFormProperty(QObject *object, const FormProperty &property, QObject *root);

} // namespace components
