// Reading the machines file: JSON of our own, strict, so that a typing error in the
// file is reported instead of turning into a machine with wrong capabilities.
#include "platform/corlith/corlith_machines.h"
#include "platform/corlith/machinepark.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace corlith {

namespace {

// Decides which array of Machine a field's value goes into and which JSON type readMachine accepts
// for it.
enum class Kind { STR, INT, FLT };

struct FieldInfo {
    const char *name;
    Kind kind;
    int size;
};

#define CORLITH_FIELD_INFO(name, kind, size, getter, setter) {#name, Kind::kind, size},
// Built from the same field-list macro as FieldIndex in machines.cpp, so entry i here is the field
// stored at index i of Machine's arrays. size is the maximum text length and is only read for STR
// fields.
constexpr FieldInfo kFields[CORLITH_MACHINE_FIELD_COUNT] = {CORLITH_MACHINE_FIELDS(CORLITH_FIELD_INFO)};
#undef CORLITH_FIELD_INFO

// Positions in the field list that readMachine treats specially. They have to stay equal to the
// positions of ID_REC and TipoMacchina, which its messages name.
constexpr int kIdRec = 0;
constexpr int kTipoMacchina = 6;

// Linear, case-insensitive match against the field names, so "id_rec" finds ID_REC. -1 means an
// unknown key, which readMachine turns into an error.
int fieldIndex(const QString &name)
{
    for (int i = 0; i < CORLITH_MACHINE_FIELD_COUNT; ++i) {
        if (name.compare(QLatin1String(kFields[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Each name stands for one single bit, so a machine with several types has to be given as a
// number.
const std::pair<const char *, std::int32_t> kTypeNames[] = {
    {"TPM_BANCO", TPM_BANCO}, {"TPM_STRATIFICATO", TPM_STRATIFICATO},
    {"TPM_PIEGACANALINA", TPM_PIEGACANALINA}, {"TPM_CAM", TPM_CAM},
    {"TPM_INGLESINA", TPM_INGLESINA}, {"TPM_WATERJET", TPM_WATERJET},
    {"TPM_ASM_VETROCAMERA", TPM_ASM_VETROCAMERA}, {"TPM_ASM_INTERNO", TPM_ASM_INTERNO},
    {"TPM_TAGLIO_BARRE", TPM_TAGLIO_BARRE}, {"TPM_TAGLIO_CERAMICA", TPM_TAGLIO_CERAMICA},
};

// Every parse failure is a BadFormat error, and where names the entry, for example "machines[3]"
// or "offset 17".
sys::Error bad(const QString &where, const QString &what)
{
    return sys::makeError(sys::ErrorCode::BadFormat, what, where);
}

// JSON numbers arrive as doubles, so only whole values inside the int32 range pass: 3.0 gives 3,
// while 2.5, 3e10, strings and booleans give nullopt.
std::optional<std::int32_t> asInt(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(d);
}

// A type given as a number or as a type name.
std::optional<std::int32_t> machineType(const QJsonValue &v)
{
    // A name must match exactly, including case, unlike field names.
    if (v.isString()) {
        for (const auto &[name, bit] : kTypeNames) {
            if (v.toString() == QLatin1String(name))
                return bit;
        }
        return std::nullopt;
    }
    const auto n = asInt(v);
    // A number must be positive and carry no bit outside kAllMachineTypes. For example 9
    // (BANCO|CAM) passes, while 0 and 1024 are refused.
    if (!n || *n <= 0 || (*n & ~kAllMachineTypes) != 0)
        return std::nullopt;
    return n;
}

sys::Result<Machine> readMachine(const QJsonObject &o, const QString &where)
{
    Machine m;
    m.ints[kIdRec] = 0;
    bool hasType = false;
    // The first bad key returns at once, so its message is the only one reported.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const int i = fieldIndex(it.key());
        if (i < 0)
            return bad(where, QStringLiteral("unknown field \"%1\"").arg(it.key()));
        const FieldInfo &f = kFields[i];
        const QJsonValue v = it.value();
        // TipoMacchina skips the generic INT path so that type names and the bit check apply to
        // it.
        if (i == kTipoMacchina) {
            const auto t = machineType(v);
            // For the message, the value is wrapped in an array because QJsonDocument cannot
            // serialise a bare scalar.
            if (!t)
                return bad(where, QStringLiteral("unknown machine type %1")
                                      .arg(QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))));
            m.ints[i] = *t;
            hasType = true;
            continue;
        }
        switch (f.kind) {
        case Kind::STR: {
            if (!v.isString())
                return bad(where, QStringLiteral("field \"%1\" must be a text").arg(QLatin1String(f.name)));
            const QString s = v.toString();
            // The limit is counted in UTF-16 code units of the decoded text, before the conversion
            // to UTF-8.
            if (s.size() > f.size)
                return bad(where, QStringLiteral("field \"%1\" is longer than %2 characters")
                                      .arg(QLatin1String(f.name)).arg(f.size));
            m.texts[i] = s.toUtf8();
            break;
        }
        case Kind::INT: {
            const auto n = asInt(v);
            if (!n)
                return bad(where, QStringLiteral("field \"%1\" must be a whole number").arg(QLatin1String(f.name)));
            m.ints[i] = *n;
            break;
        }
        // Any JSON number is accepted here, whole numbers included.
        case Kind::FLT:
            if (!v.isDouble())
                return bad(where, QStringLiteral("field \"%1\" must be a number").arg(QLatin1String(f.name)));
            m.reals[i] = v.toDouble();
            break;
        }
    }
    // TipoMacchina is the only field an entry must have. Fields it leaves out keep the zeroed
    // defaults of Machine.
    if (!hasType)
        return bad(where, QStringLiteral("field \"TipoMacchina\" is missing"));
    // A negative ID_REC is refused because the ID_REC getter answers -1 for an empty slot.
    if (m.ints[kIdRec] < 0)
        return bad(where, QStringLiteral("ID_REC must not be negative (null marks an empty slot)"));
    return m;
}

// A missing key gives an empty table rather than an error. A null entry stays in place as an empty
// slot, so slot numbers equal array indexes.
sys::Result<std::vector<std::optional<Machine>>> readTable(const QJsonObject &root, const char *key)
{
    std::vector<std::optional<Machine>> out;
    const QJsonValue v = root.value(QLatin1String(key));
    if (v.isUndefined())
        return out;
    if (!v.isArray())
        return bad(QLatin1String(key), QStringLiteral("must be a list of machines"));
    const QJsonArray list = v.toArray();
    // The size is checked before any entry is read, so an oversized list fails whatever it
    // contains.
    if (list.size() > CORLITH_MACHINE_SLOTS)
        return bad(QLatin1String(key), QStringLiteral("%1 slots, more than the %2 a table holds")
                                           .arg(list.size()).arg(CORLITH_MACHINE_SLOTS));
    for (int slot = 0; slot < list.size(); ++slot) {
        const QString where = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(slot);
        const QJsonValue e = list.at(slot);
        if (e.isNull()) {
            out.emplace_back(std::nullopt);
            continue;
        }
        if (!e.isObject())
            return bad(where, QStringLiteral("a slot must be a machine or null"));
        auto m = readMachine(e.toObject(), where);
        if (!m)
            return m.error();
        out.emplace_back(std::move(*m));
    }
    return out;
}

} // namespace

// A syntax error is reported with its byte offset. The root must be an object whose only keys are
// machines and park. machines is read before park, so when both are bad, machines' error is the
// one reported. Nothing is returned unless both tables parse.
sys::Result<MachineTables> parseMachinesFile(const QByteArray &json)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        return bad(QStringLiteral("offset %1").arg(err.offset), err.errorString());
    if (!doc.isObject())
        return bad(QString(), QStringLiteral("the file must hold one object"));
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != QLatin1String("machines") && it.key() != QLatin1String("park"))
            return bad(it.key(), QStringLiteral("unknown section \"%1\"").arg(it.key()));
    }
    MachineTables tables;
    auto machines = readTable(root, "machines");
    if (!machines)
        return machines.error();
    auto park = readTable(root, "park");
    if (!park)
        return park.error();
    tables.machines = std::move(*machines);
    tables.park = std::move(*park);
    return tables;
}

} // namespace corlith
