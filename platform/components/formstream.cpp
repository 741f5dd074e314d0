/*
 * Converts a form tree to and from the binary form stream. Writer appends little-endian fields to
 * one QByteArray, recursing through objects, properties and values. Reader mirrors it field by
 * field over a borrowed byte array, and every read first checks the bytes left through need() and
 * every count through count(). The first failure is recorded with its offset, and each caller
 * returns false up the recursion. So run() gives either that one error or the whole tree, and it
 * refuses trailing bytes.
 */
#include "platform/components/formstream.h"

#include <QtEndian>

#include <cstring>

namespace components {

namespace {

// One byte before each value selects its kind; zero is unused, and Reader refuses any tag outside
// 1 to 8.
enum Tag : quint8 { TagInteger = 1, TagFloat, TagString, TagIdentifier, TagBinary, TagSet, TagList, TagCollection };

class Writer {
public:
    QByteArray out;

    void u8(quint8 v) { out.append(char(v)); }
    void u16(quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); }
    void u32(quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); }
    void i64(qint64 v) { char b[8]; qToLittleEndian(v, b); out.append(b, 8); }
    // A u16 length, then the UTF-8 bytes; text over 0xFFFF bytes is cut to fit the prefix.
    void name(const QString &text)
    {
        QByteArray bytes = text.toUtf8();
        if (bytes.size() > 0xFFFF)
            bytes.truncate(0xFFFF);
        u16(quint16(bytes.size()));
        out.append(bytes);
    }
    void blob(const QByteArray &bytes)
    {
        u32(quint32(bytes.size()));
        out.append(bytes);
    }

    void properties(const std::vector<FormProperty> &props)
    {
        for (const FormProperty &p : props) {
            // An empty name ends a property list in the stream, so a property without a name
            // cannot be written.
            if (p.name.isEmpty())
                continue;
            name(p.name);
            value(p.value);
        }
        // The zero-length name that ends the list.
        u16(0);
    }

    void value(const FormValue &v)
    {
        switch (v.kind) {
        case FormValue::Kind::Integer: u8(TagInteger); i64(v.integer); break;
        case FormValue::Kind::Float: {
            u8(TagFloat);
            // The number's 8 bytes go out unchanged as an integer, so the value is kept bit for
            // bit.
            qint64 bits = 0;
            std::memcpy(&bits, &v.number, sizeof bits);
            i64(bits);
            break;
        }
        case FormValue::Kind::String: u8(TagString); blob(v.text.toUtf8()); break;
        case FormValue::Kind::Identifier: u8(TagIdentifier); name(v.text); break;
        case FormValue::Kind::Binary: u8(TagBinary); blob(v.binary); break;
        case FormValue::Kind::Set:
            u8(TagSet);
            u32(quint32(v.members.size()));
            for (const QString &m : v.members)
                name(m);
            break;
        case FormValue::Kind::List:
            u8(TagList);
            u32(quint32(v.items.size()));
            for (const FormValue &item : v.items)
                value(item);
            break;
        case FormValue::Kind::Collection:
            u8(TagCollection);
            u32(quint32(v.collection.size()));
            for (const auto &item : v.collection)
                properties(item);
            break;
        }
    }

    void object(const FormObject &o)
    {
        u8(quint8(o.kind));
        name(o.className);
        name(o.name);
        properties(o.properties);
        for (const FormObject &child : o.children) {
            // Each child follows a 1 byte and a 0 byte ends the children, so Reader loops without
            // a count.
            u8(1);
            object(child);
        }
        u8(0);
    }
};

class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_data(bytes) {}

    sys::Result<FormObject> run()
    {
        if (!isFormStream(m_data))
            return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("Not a form stream (no TPF0 signature)"));
        m_at = 4;
        FormObject form;
        if (!object(form, 0))
            return m_error;
        // The top object must end exactly at the end of the data.
        if (m_at != m_data.size())
            return fail(QStringLiteral("bytes after the form"));
        return form;
    }

private:
    // Only the first failure is kept, with the offset reached at that moment; later calls return
    // the stored error unchanged.
    sys::Error fail(const QString &what)
    {
        if (!m_failed) {
            m_error = sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("Form stream: ") + what,
                                     QStringLiteral("offset %1").arg(m_at));
            m_failed = true;
        }
        return m_error;
    }

    bool need(qint64 bytes)
    {
        // The request is compared with what is left instead of adding it to m_at, so a huge length
        // cannot overflow; negative lengths are refused as well.
        if (bytes < 0 || bytes > m_data.size() - m_at) {
            fail(QStringLiteral("truncated"));
            return false;
        }
        return true;
    }
    const uchar *here() const { return reinterpret_cast<const uchar *>(m_data.constData()) + m_at; }

    bool u8(quint8 &v)
    {
        if (!need(1))
            return false;
        v = *here();
        m_at += 1;
        return true;
    }
    bool u16(quint16 &v)
    {
        if (!need(2))
            return false;
        v = qFromLittleEndian<quint16>(here());
        m_at += 2;
        return true;
    }
    bool u32(quint32 &v)
    {
        if (!need(4))
            return false;
        v = qFromLittleEndian<quint32>(here());
        m_at += 4;
        return true;
    }
    bool i64(qint64 &v)
    {
        if (!need(8))
            return false;
        v = qFromLittleEndian<qint64>(here());
        m_at += 8;
        return true;
    }
    bool bytes(qint64 length, QByteArray &out)
    {
        if (!need(length))
            return false;
        out = m_data.mid(m_at, length);
        m_at += length;
        return true;
    }
    bool name(QString &out)
    {
        quint16 length = 0;
        QByteArray raw;
        // Names are at most 0xFFFF bytes; bytes that are not valid UTF-8 are converted by
        // QString::fromUtf8 rather than refused.
        if (!u16(length) || !bytes(length, raw))
            return false;
        out = QString::fromUtf8(raw);
        return true;
    }
    // A count of items each at least minBytes long must fit in what is left.
    bool count(quint32 &n, qint64 minBytes)
    {
        if (!u32(n))
            return false;
        // Refuses a count the rest of the stream cannot hold before any item is read: 1000 items
        // of at least 2 bytes need 2000 bytes, so with 10 left it fails at once. The product of a
        // u32 and a small minimum cannot overflow qint64.
        if (qint64(n) * minBytes > m_data.size() - m_at) {
            fail(QStringLiteral("count beyond the end"));
            return false;
        }
        return true;
    }

    bool properties(std::vector<FormProperty> &props, int depth)
    {
        for (;;) {
            FormProperty p;
            if (!name(p.name))
                return false;
            // The empty name is the terminator that Writer puts last.
            if (p.name.isEmpty())
                return true;
            // Values count one level below their object, so depth measures object and value
            // nesting together against maxFormDepth.
            if (!value(p.value, depth + 1))
                return false;
            props.push_back(std::move(p));
        }
    }

    bool value(FormValue &v, int depth)
    {
        // Bounds the recursion of lists, collections and objects, so deeply nested input fails
        // with an error rather than recursing without limit.
        if (depth > maxFormDepth) {
            fail(QStringLiteral("values nested too deep"));
            return false;
        }
        quint8 tag = 0;
        if (!u8(tag))
            return false;
        switch (tag) {
        case TagInteger:
            v.kind = FormValue::Kind::Integer;
            return i64(v.integer);
        case TagFloat: {
            v.kind = FormValue::Kind::Float;
            qint64 bits = 0;
            if (!i64(bits))
                return false;
            // Restores the bits written for TagFloat, the inverse of Writer's memcpy.
            std::memcpy(&v.number, &bits, sizeof bits);
            return true;
        }
        case TagString: {
            v.kind = FormValue::Kind::String;
            quint32 length = 0;
            QByteArray raw;
            if (!u32(length) || !bytes(length, raw))
                return false;
            v.text = QString::fromUtf8(raw);
            return true;
        }
        case TagIdentifier:
            v.kind = FormValue::Kind::Identifier;
            return name(v.text);
        case TagBinary: {
            v.kind = FormValue::Kind::Binary;
            quint32 length = 0;
            return u32(length) && bytes(length, v.binary);
        }
        case TagSet: {
            v.kind = FormValue::Kind::Set;
            quint32 n = 0;
            // 2 is the least a set member takes, its u16 length. A list item takes at least a tag
            // byte plus a field, and a collection item at least its u16 terminator, so 2 is a
            // lower bound for all three.
            if (!count(n, 2))
                return false;
            for (quint32 i = 0; i < n; ++i) {
                QString member;
                if (!name(member))
                    return false;
                v.members.append(member);
            }
            return true;
        }
        case TagList: {
            v.kind = FormValue::Kind::List;
            quint32 n = 0;
            if (!count(n, 2))
                return false;
            for (quint32 i = 0; i < n; ++i) {
                FormValue item;
                if (!value(item, depth + 1))
                    return false;
                v.items.push_back(std::move(item));
            }
            return true;
        }
        case TagCollection: {
            v.kind = FormValue::Kind::Collection;
            quint32 n = 0;
            if (!count(n, 2))
                return false;
            for (quint32 i = 0; i < n; ++i) {
                std::vector<FormProperty> item;
                // Each collection item is a property list ending with its own empty name.
                if (!properties(item, depth + 1))
                    return false;
                v.collection.push_back(std::move(item));
            }
            return true;
        }
        default:
            fail(QStringLiteral("unknown value tag %1").arg(tag));
            return false;
        }
    }

    bool object(FormObject &o, int depth)
    {
        if (depth > maxFormDepth) {
            fail(QStringLiteral("objects nested too deep"));
            return false;
        }
        quint8 kind = 0;
        if (!u8(kind))
            return false;
        // Bytes above 2 are refused before the cast to FormObject::Kind.
        if (kind > 2) {
            fail(QStringLiteral("unknown object kind %1").arg(kind));
            return false;
        }
        o.kind = FormObject::Kind(kind);
        if (!name(o.className) || !name(o.name))
            return false;
        // A class name is required, while an empty object name is let through.
        if (o.className.isEmpty()) {
            fail(QStringLiteral("object without class name"));
            return false;
        }
        if (!properties(o.properties, depth))
            return false;
        for (;;) {
            quint8 more = 0;
            if (!u8(more))
                return false;
            if (more == 0)
                return true;
            // Any marker other than 0 or 1 is refused, matching the child markers Writer puts.
            if (more != 1) {
                fail(QStringLiteral("bad child marker"));
                return false;
            }
            FormObject child;
            if (!object(child, depth + 1))
                return false;
            o.children.push_back(std::move(child));
        }
    }

    // A reference, so a Reader must not outlive its byte array; readFormStream uses a temporary
    // that lives only for the call.
    const QByteArray &m_data;
    qint64 m_at = 0;
    bool m_failed = false;
    sys::Error m_error;
};

} // namespace

bool isFormStream(const QByteArray &bytes)
{
    // Only the first four bytes are compared here; Reader checks the rest.
    return bytes.startsWith(QByteArrayView(formStreamSignature, 4));
}

QByteArray writeFormStream(const FormObject &form)
{
    Writer w;
    w.out.append(formStreamSignature, 4);
    w.object(form);
    return w.out;
}

sys::Result<FormObject> readFormStream(const QByteArray &stream)
{
    return Reader(stream).run();
}

} // namespace components
