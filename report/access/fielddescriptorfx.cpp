// The description formula engine behind the seam of the field classes: each descriptor
// of an ftDescriptor field is a TDescriptorFx.
#include "report/access/fielddescriptor.h"

#include "report/dictionary/descriptorfx.h"
#include "report/dictionary/structure.h"

namespace {

// Adapts TDescriptorFx to the FieldDescriptor interface by forwarding each call to the one
// TDescriptorFx it holds.
class DescriptorFxField : public FieldDescriptor {
public:
    void SetDataSet(data::DataSet *dataSet) override { m_fx.SetDataSet(dataSet); }
    bool SetDbGroupName(const QString &name) override
    {
        m_fx.SetDbGroupName(name);
        // The name is passed on even when empty. The answer is true only for a non-empty name for
        // which m_fx then has a group.
        return !name.isEmpty() && m_fx.Group();
    }
    QString DbGroupName() const override { return m_fx.DbGroupName(); }
    QObject *DbStruct() const override { return m_fx.DbStruct(); }
    void SetDbStruct(QObject *dictionary) override
    {
        // A dictionary that is not a TKCustomDBStructure reaches m_fx as nullptr through
        // qobject_cast.
        m_fx.SetDbStruct(qobject_cast<TKCustomDBStructure *>(dictionary));
    }
    void SetDbFieldFx(const QString &fieldName) override { m_fx.SetDbFieldFx(fieldName); }
    void SetSubGroup(int subGroup) override { m_fx.SetSubGroup(subGroup); }
    void SetOnErrorParsing(ErrorParsingEvent handler) override
    {
        // An empty handler clears the event. Wrapping it instead would leave a non-null event that
        // throws std::bad_function_call when called.
        if (!handler) {
            m_fx.OnErrorParsing = nullptr;
            return;
        }
        m_fx.OnErrorParsing = [handler](QObject *sender, const QString &fx, TParsingError error) {
            // The TParsingError reaches the handler as its integer value.
            handler(sender, fx, int(error));
        };
    }
    void SetOnGetSubGroup(GetSubGroupEvent handler) override { m_fx.OnGetSubGroup = std::move(handler); }
    QString DefaultFx() const override { return m_fx.DefaultFx(); }
    void SetDefaultFx(const QString &fx) override { m_fx.SetDefaultFx(fx); }
    QString GetDescription() override { return m_fx.GetDescription(); }
    QString GetDescriptionForKey(const QVariant &key) override { return m_fx.GetDescriptionForKey(key); }

private:
    TDescriptorFx m_fx;
};

} // namespace

// Matches FieldDescriptorFactory, so it can be installed with SetFieldDescriptorEngine.
std::unique_ptr<FieldDescriptor> CreateDescriptorFxField()
{
    return std::make_unique<DescriptorFxField>();
}

std::optional<QString> DescriptorFxListDescription(TDescriptorFxList *list)
{
    // nullopt for a null list, an empty list, or a null last item.
    if (!list || list->Count() == 0 || !list->Items(list->Count() - 1))
        return std::nullopt;
    return list->Items(list->Count() - 1)->GetDescription();
}
