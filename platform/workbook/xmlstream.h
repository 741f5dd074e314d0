#pragma once
// A forward-only XML reader over libxml2's text reader, for package parts.
#include "platform/system/result.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <functional>
#include <memory>

namespace workbook {

class ZipArchive;

/// Pulls the nodes of one XML document; names are local names, prefixes ignored.
/// Entities are not expanded and nothing is fetched from outside.
class XmlStream {
public:
    /// Pieces of input: fills the buffer, answers the byte count, 0 at the end, -1 on failure.
    using Source = std::function<int(char *buffer, int size)>;

    /// A stream over a source read in pieces.
    static std::unique_ptr<XmlStream> fromSource(Source source, const char *partName);
    /// A stream over a part of a zip package, read as it is unpacked; an error when
    /// the part is missing or cannot be opened.
    static sys::Result<std::unique_ptr<XmlStream>> fromPart(const ZipArchive &zip, const char *partName);
    ~XmlStream();
    XmlStream(const XmlStream &) = delete;
    XmlStream &operator=(const XmlStream &) = delete;

    /// Moves to the next node; false at the end of the document or on an error.
    bool next();
    /// The error that stopped next(), when it stopped for one.
    bool failed() const { return m_failed; }
    sys::Error error() const;

    bool isStart() const { return m_type == 1; }
    bool isEnd() const { return m_type == 15; }
    /// A start tag that closes itself ("<c/>"), so no end node follows.
    bool isEmptyElement() const;
    bool isText() const { return m_type == 3 || m_type == 4 || m_type == 13 || m_type == 14; }
    int depth() const;
    /// Local name of the current element, as UTF-8.
    const char *name() const;
    bool nameIs(const char *localName) const { return std::strcmp(name(), localName) == 0; }
    /// Value of the current text node, as UTF-8.
    const char *value() const;
    /// Visits each attribute of the current element with its local name and value.
    template <typename F>
    void forEachAttribute(F &&visit)
    {
        while (moveToNextAttribute())
            visit(attributeName(), attributeValue());
        moveToElement();
    }
    /// Value of an attribute of the current element by local name; empty when absent.
    QByteArray attribute(const char *localName);
    /// The text inside the current element up to its end, child texts included.
    QString readText();

private:
    XmlStream() = default;
    bool moveToNextAttribute();
    void moveToElement();
    const char *attributeName() const;
    const char *attributeValue() const;

    struct Reader;
    std::unique_ptr<Reader> m_reader;
    int m_type = 0;
    bool m_failed = false;
};

} // namespace workbook
