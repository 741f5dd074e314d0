// Description formulas from the description table: any text parses or is refused with
// a parse error, never crashes; a formula that parses reads back as its canonical text.
#include "report/dictionary/descriptorfx.h"
#include "report/dictionary/fields.h"
#include "report/dictionary/structure.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Dictionary {
    TKDBStructure dict;
    Dictionary()
    {
        auto *group = new TDSFieldGroup(&dict);
        group->GroupName = QStringLiteral("Materials");
        dict.FieldGroups().Add(group);
        for (const char *name : {"Code", "Name", "dbo.Price"})
            group->Add(dict.Fields().GetField(
                dict.AddField(TKFieldKind::kfkVirtual, QString(), nullptr, QString::fromLatin1(name))));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Dictionary d;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TDescriptorFx fx;
    fx.SetDbStruct(&d.dict);
    fx.SetDbGroupName(QStringLiteral("dbo.Materials"));
    int errors = 0;
    fx.OnErrorParsing = [&](QObject *, const QString &, TParsingError) { ++errors; };
    const bool checked = fx.Parse(text, true);
    const bool parsed = fx.SetFormula(text, true);
    if (checked != parsed && !text.isEmpty())
        std::abort();
    if (!parsed && !text.isEmpty() && errors == 0)
        std::abort(); // a refusal must say why
    if (parsed) {
        const QString canonical = fx.GetFormulaText();
        TDescriptorFx again;
        again.SetDbStruct(&d.dict);
        again.SetDbGroupName(QStringLiteral("Materials"));
        if (!again.SetFormula(canonical, true) || again.GetFormulaText() != canonical)
            std::abort();
        (void)fx.GetDescription();
    }
    return 0;
}
