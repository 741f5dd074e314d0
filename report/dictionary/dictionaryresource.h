#pragma once
// The dictionary as a resource: the script "dictionary.rc" that a resource compiler
// turns into a "DICTIONARY" resource holding the XML document, and the lookup of that
// resource in "DictResources" beside the program or in the running module.
#include "platform/system/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

/// The script lines of an XML document: "DICTIONARY RCDATA", "BEGIN", each document line
/// as a quoted string (backslash, double quote and line breaks escaped), "END".
QStringList DictionaryRcLines(const QByteArray &xml);
/// The document text a script holds: the strings between BEGIN and END unquoted and
/// joined without separators, as a resource compiler stores them. A script of three
/// lines or fewer gives an empty text.
QByteArray DictionaryTextFromRc(const QStringList &lines);
/// The bytes of resource "DICTIONARY" (type RCDATA) in the resource section of the ELF
/// file at path. NotFound when the file has no such resource; BadFormat for a file
/// that is no readable ELF file.
sys::Result<QByteArray> DictionaryResourceInFile(const QString &path);
/// The resource "DICTIONARY" for the running program: from "libDictResources.so" in
/// the program's folder when that file exists, else from this module's own section.
sys::Result<QByteArray> DictionaryResource();
