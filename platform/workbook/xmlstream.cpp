/*
 * Wraps libxml2's text reader as a pull parser over input read in pieces. A Source callback feeds
 * the reader; fromPart builds one that reads a zip part as it is unpacked. An error handler keeps
 * the first parse error with its line, and next() turns the reader's status into a bool plus a
 * failed flag that error() reports. Callers loop on next() and then check failed(). Attribute
 * access moves the reader onto the attributes and back to the element.
 */
#include "platform/workbook/xmlstream.h"

#include "platform/workbook/ziparchive.h"

#include <libxml/xmlreader.h>

namespace workbook {

// libxml holds pointers to source and message inside this struct, so it lives on the heap behind a
// unique_ptr and is never moved; the destructor frees the reader first.
struct XmlStream::Reader {
    xmlTextReaderPtr reader = nullptr;
    Source source;
    QString part;
    QString message;
    int line = 0;
    ~Reader()
    {
        if (reader)
            xmlFreeTextReader(reader);
    }
};

namespace {
// NONET stops network fetches; NOERROR and NOWARNING silence libxml's own reports, since
// recordError collects them instead.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

// Keeps only the first error or validity error; warnings are ignored and later errors are dropped.
void recordError(void *arg, const char *msg, xmlParserSeverities severity, xmlTextReaderLocatorPtr locator)
{
    auto *message = static_cast<QString *>(arg);
    if (!message->isEmpty()
        || (severity != XML_PARSER_SEVERITY_ERROR && severity != XML_PARSER_SEVERITY_VALIDITY_ERROR))
        return;
    *message = QString::fromUtf8(msg).trimmed()
        + QStringLiteral(" (line %1)").arg(xmlTextReaderLocatorLineNumber(locator));
}

// Bridges libxml's read callback to the Source: a byte count, 0 at the end, or -1 on failure.
int readPiece(void *context, char *buffer, int size)
{
    auto *source = static_cast<XmlStream::Source *>(context);
    return (*source)(buffer, size);
}

// The Source owns its input, so there is nothing to close.
int closeNothing(void *)
{
    return 0;
}
} // namespace

std::unique_ptr<XmlStream> XmlStream::fromSource(Source source, const char *partName)
{
    std::unique_ptr<XmlStream> stream(new XmlStream);
    stream->m_reader = std::make_unique<Reader>();
    stream->m_reader->part = QString::fromUtf8(partName);
    stream->m_reader->source = std::move(source);
    // When libxml cannot create a reader, the stream starts failed, and next() returns false at
    // once.
    stream->m_reader->reader = xmlReaderForIO(readPiece, closeNothing, &stream->m_reader->source, partName,
                                              nullptr, kOptions);
    if (stream->m_reader->reader)
        xmlTextReaderSetErrorHandler(stream->m_reader->reader, recordError, &stream->m_reader->message);
    else
        stream->m_failed = true;
    return stream;
}

sys::Result<std::unique_ptr<XmlStream>> XmlStream::fromPart(const ZipArchive &zip, const char *partName)
{
    auto opened = zip.openStream(partName);
    if (!opened)
        return opened.error();
    // A shared_ptr keeps the lambda copyable, as std::function requires, while the stream stays
    // open for as long as the reader reads it.
    std::shared_ptr<ZipArchive::Stream> part(std::move(*opened));
    return fromSource([part](char *buffer, int size) { return part->read(buffer, size); }, partName);
}

XmlStream::~XmlStream() = default;

// The reader status is 1 for a node, 0 at the end and -1 for an error. An error recorded by the
// handler also counts as failure even when the status is 0.
bool XmlStream::next()
{
    if (m_failed || !m_reader->reader)
        return false;
    const int status = xmlTextReaderRead(m_reader->reader);
    if (status == 1) {
        m_type = xmlTextReaderNodeType(m_reader->reader);
        return true;
    }
    // Cleared so that isStart(), isEnd() and isText() are all false after the last node.
    m_type = 0;
    if (status < 0 || !m_reader->message.isEmpty())
        m_failed = true;
    return false;
}

sys::Error XmlStream::error() const
{
    const QString why = m_reader->message.isEmpty() ? QStringLiteral("unreadable XML") : m_reader->message;
    return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("A part of the workbook is damaged"),
                          m_reader->part + QStringLiteral(": ") + why);
}

bool XmlStream::isEmptyElement() const
{
    return xmlTextReaderIsEmptyElement(m_reader->reader) == 1;
}

int XmlStream::depth() const
{
    return xmlTextReaderDepth(m_reader->reader);
}

const char *XmlStream::name() const
{
    const xmlChar *n = xmlTextReaderConstLocalName(m_reader->reader);
    // An empty string instead of null keeps callers' strcmp calls valid.
    return n ? reinterpret_cast<const char *>(n) : "";
}

const char *XmlStream::value() const
{
    const xmlChar *v = xmlTextReaderConstValue(m_reader->reader);
    return v ? reinterpret_cast<const char *>(v) : "";
}

QByteArray XmlStream::attribute(const char *localName)
{
    QByteArray found;
    // found stays null until the first match, so only the first attribute with that name is taken.
    forEachAttribute([&](const char *attrName, const char *attrValue) {
        if (found.isNull() && std::strcmp(attrName, localName) == 0)
            found = QByteArray(attrValue);
    });
    return found;
}

QString XmlStream::readText()
{
    // A self-closing element would have no end node to stop the loop.
    if (isEmptyElement())
        return {};
    const int startDepth = depth();
    QByteArray text;
    while (next()) {
        if (isText())
            text += value();
        else if (isEnd() && depth() == startDepth)
            break;
    }
    return QString::fromUtf8(text);
}

bool XmlStream::moveToNextAttribute()
{
    return xmlTextReaderMoveToNextAttribute(m_reader->reader) == 1;
}

// Returns the reader to the element, so that name(), depth() and isEmptyElement() refer to it
// again.
void XmlStream::moveToElement()
{
    xmlTextReaderMoveToElement(m_reader->reader);
}

// While attributes are being visited, the current node is the attribute, so name() and value()
// give its name and value.
const char *XmlStream::attributeName() const
{
    return name();
}

const char *XmlStream::attributeValue() const
{
    return value();
}

} // namespace workbook
