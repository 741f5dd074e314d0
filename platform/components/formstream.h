#pragma once
// Binary form streams: what the form compiler makes of a form text and embeds in the
// program, and what the loader reads back. Self-contained, little-endian:
//
//   stream     := "TPF0" object
//   object     := kind:u8 (0 object, 1 inherited, 2 inline) className:name objectName:name
//                 property* endMark  child*  endMark
//   child      := 0x01 object                 endMark := 0x00
//   property   := propertyName:name value     (a property name is never empty; an empty
//                                              name is the endMark of a property list)
//   name       := length:u16 UTF-8 bytes
//   value      := tag:u8 payload
//     1 integer     i64
//     2 float       f64 (IEEE 754 bits)
//     3 string      length:u32 UTF-8 bytes
//     4 identifier  name
//     5 binary      length:u32 bytes
//     6 set         count:u32 name*
//     7 list        count:u32 value*
//     8 collection  count:u32 (property* endMark)*
//
// A reader never trusts a length or count: each is checked against the bytes left.
#include "platform/components/formtext.h"

#include <QByteArray>

namespace components {

/// The four bytes every form stream starts with.
inline constexpr char formStreamSignature[] = "TPF0";

/// Encodes a form tree as a binary form stream.
QByteArray writeFormStream(const FormObject &form);

/// Decodes a binary form stream; fails with BadFormat (offset in the detail) on a wrong
/// signature, truncated data, an unknown tag or nesting deeper than maxFormDepth.
sys::Result<FormObject> readFormStream(const QByteArray &stream);

/// True when bytes start with the form stream signature.
bool isFormStream(const QByteArray &bytes);

} // namespace components
