#pragma once
// The resource section of a library or program: blocks of named resources, one block
// per generated source, as the linker concatenates them (zero bytes may pad between
// blocks). The running code reads its own section in memory; a reader of another file
// reads the same bytes from the file's section of that name.
//
//   block := "PZRS" size:u32 (whole block, header included) count:u32 entry*
//   entry := name:u16 UTF-8 type:u16 UTF-8 length:u32 bytes
//
// Form streams are entries of type "RCDATA", named after the form's class, upper-cased.
#include "platform/system/result.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace components {

/// The name of the ELF section that holds the resources.
inline constexpr char resourceSectionName[] = "pranzel_forms";

/// One resource of the section.
struct ResourceEntry {
    QString name;
    QString type;
    QByteArray data;
};

/// Encodes a block of resources.
QByteArray writeResourceBlock(const std::vector<ResourceEntry> &entries);

/// Decodes every block of a section's bytes, in order; fails with BadFormat on a broken
/// block (nothing of the section is then given).
sys::Result<std::vector<ResourceEntry>> readResourceSection(const QByteArray &section);

} // namespace components
