#pragma once
// What a field of extended type ftDescriptor asks of a description formula: the
// descriptor that builds a record's description from the dictionary's formulas. The
// field classes reach the formula engine only through this seam, installed once by the
// code that owns the engine.
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class TDescriptorFxList;
namespace data { class DataSet; }

/// One descriptor held by a field (the field owns it).
class FieldDescriptor {
public:
    using ErrorParsingEvent = std::function<void(QObject *sender, const QString &fx, int error)>;
    using GetSubGroupEvent = std::function<void(QObject *sender, int &subGroup)>;

    virtual ~FieldDescriptor() = default;
    virtual void SetDataSet(data::DataSet *dataSet) = 0;
    /// Answers false when the dictionary has no such group (the name then stays unset).
    virtual bool SetDbGroupName(const QString &name) = 0;
    virtual QString DbGroupName() const = 0;
    /// The dictionary component; nullptr when none.
    virtual QObject *DbStruct() const = 0;
    virtual void SetDbStruct(QObject *dictionary) = 0;
    virtual void SetDbFieldFx(const QString &fieldName) = 0;
    virtual void SetSubGroup(int subGroup) = 0;
    virtual void SetOnErrorParsing(ErrorParsingEvent handler) = 0;
    virtual void SetOnGetSubGroup(GetSubGroupEvent handler) = 0;
    virtual QString DefaultFx() const = 0;
    virtual void SetDefaultFx(const QString &fx) = 0;
    /// The description of the dataset's current record.
    virtual QString GetDescription() = 0;
    /// The description of the record with that key.
    virtual QString GetDescriptionForKey(const QVariant &key) = 0;
};

/// Makes the descriptors of ftDescriptor fields.
using FieldDescriptorFactory = std::function<std::unique_ptr<FieldDescriptor>()>;
/// The description of the last descriptor of a query's list; nullopt when it is empty.
using DescriptorListDescription = std::function<std::optional<QString>(TDescriptorFxList *list)>;

/// Installs the formula engine (an empty function removes it).
void SetFieldDescriptorEngine(FieldDescriptorFactory factory, DescriptorListDescription lastDescription);
/// A new descriptor; nullptr while no engine is installed.
std::unique_ptr<FieldDescriptor> CreateFieldDescriptor();
/// The description of the last descriptor of the list; nullopt without one or an engine.
std::optional<QString> LastDescriptorDescription(TDescriptorFxList *list);
