// Feeds typed texts to the field input routines. The first byte picks the routine and
// the extended type, the rest is the text (UTF-8). A text is either stored as a finite
// number or refused with the library's input error (the platform's conversion error for
// its own text); nothing else may escape.
#include "report/access/fieldformat.h"
#include "report/access/measuretable.h"
#include "report/access/xfloatfield.h"
#include "report/access/xintegerfield.h"
#include "report/base/fileutils.h"
#include "report/base/messages.h"

#include "platform/data/databaseerror.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzzapplication.h"

namespace {

// Built once as a static and shared by every input. It holds one appended row with a float VALUE
// and an integer UM field, plus the measure table. Each input therefore resets the fields before
// use.
struct Setup {
    data::MemTable table;
    TXFloatField *value = nullptr;
    data::Field *unit = nullptr;

    Setup()
    {
        // Switches off warning output from every logging category under this prefix.
        QLoggingCategory::setFilterRules(QStringLiteral("pranzel.*.warning=false"));
        auto measures = CreateMeasureTable();
        // Each row is marked as the default for display and SN. AddMeasureRow's last argument is
        // true only for type 5, the EUR row.
        auto row = [&](int id, int system, int type, double factor, int decimals, const char *post) {
            measure::Row r;
            r.id = id; r.system = system; r.type = type; r.factor = factor; r.decimals = decimals;
            r.post = QString::fromUtf8(post); r.defaultDisplay = true; r.defaultSN = true;
            AddMeasureRow(*measures, r, type == 5);
        };
        row(1, 0, 0, 1, 1, "mm");
        row(2, 0, 0, 1000, 3, "m");
        row(3, 2, 0, 25.4, 3, "in");
        row(10, 0, 1, 1, 3, "m²");
        row(20, 0, 3, 1, 2, "kg");
        row(30, 0, 5, 1, 2, "EUR");
        row(40, 0, 6, 1, 1, "%");
        row(50, 0, 7, 60, 1, "min");
        SetMeasureTable(std::move(measures));
        table.addField(std::make_unique<TXFloatField>(QStringLiteral("VALUE")));
        table.addField(std::make_unique<TXIntegerField>(QStringLiteral("UM")));
        // A row is appended so the fields have a current record to hold values.
        table.createDataSet();
        table.append();
        value = dynamic_cast<TXFloatField *>(&table.fieldByName(QStringLiteral("VALUE")));
        unit = &table.fieldByName(QStringLiteral("UM"));
    }
};

// Eight types, so data[0] % 8 picks one by the byte's low three bits.
constexpr TFieldTypeEx kTypes[] = {
    TFieldTypeEx::ftUmLunghezza, TFieldTypeEx::ftUmArea, TFieldTypeEx::ftUmPeso, TFieldTypeEx::ftUmPerc,
    TFieldTypeEx::ftUMPercOuter, TFieldTypeEx::ftUmDivisa, TFieldTypeEx::ftUmTempo, TFieldTypeEx::ftUMFloat,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication<QCoreApplication>();
    static Setup s;
    if (size == 0)
        return 0;
    // The first byte is split as follows: bits 0-2 pick the type, bits 3-5 the routine, bit 7
    // whether UM is attached, and bits 6-7 the unit value 1 to 4. For example, 0xC9 gives Area,
    // ParsePercent, UM attached, unit 4.
    const TFieldTypeEx type = kTypes[data[0] % std::size(kTypes)];
    const int routine = (data[0] >> 3) % 8;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // The fields are reset on every input, because Setup carries state from the last one. A
    // routine that stores nothing leaves the finite value 1.
    s.value->SetDataTypeEx(type);
    s.value->SetUM((data[0] & 0x80) ? s.unit : nullptr);
    s.unit->setAsInteger(1 + (data[0] >> 6));
    s.value->setAsFloat(1);
    // Only these two exceptions count as a refusal. Any other exception escapes to the fuzzer as a
    // finding.
    try {
        switch (routine) {
        case 0: ParseMeasure(s.value, s.value->GetUM(), nullptr, text); break;
        case 1: ParsePercent(s.value, text); break;
        case 2: ParseCurrency(s.value, text); break;
        case 3: ParseArea(s.value, text, 1); break;
        case 4: ParseWeight(s.value, text); break;
        case 5: ParseLinear(s.value, text, tDimType::tFirstDim); break;
        case 6: ParseUMValue(s.value, text, tDimType::tSecondDimNegative); break;
        default: s.value->setText(text); break;
        }
    } catch (const XelException &) {
        return 0;
    } catch (const data::DatabaseError &) {
        // The platform's own conversion error of a field outside the library's queries.
        return 0;
    }
    // A null value counts as refused. A stored value that is NaN or infinite aborts.
    if (!s.value->isNull() && !std::isfinite(s.value->asFloat()))
        std::abort();
    (void)s.value->displayText();
    return 0;
}
