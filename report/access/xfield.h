#pragma once
// The common part of the library's field classes: the extended field type taken from
// the dictionary, short and long display texts, the unit companions and the field
// extension through which the formatting code and the dictionary reach a field.
#include "report/dictionary/datalayerinterfaces.h"

#include "platform/data/field.h"

#include <memory>

/// When grids show a field's lookup button.
enum class TBrowseType { tOnVisible, tAlways, tAlwaysOnGrid };

/// Base of TXIntegerField .. TXBytesField. The dataset owns the field; the unit
/// companions are fields of the same dataset, borrowed.
class TXCustomField : public data::Field, public IXFieldEx {
public:
    TXCustomField(const QString &name, data::FieldType type, int size = 0);
    ~TXCustomField() override;

    bool QueryInterface(const QUuid &iid, void **out) override;

    // IXFieldEx
    QString GetDisplayShortText() override { return m_shortText; }
    QString GetDisplayLongText() override { return m_longText; }
    void SetDisplayShortText(const QString &text) override { m_shortText = text; }
    void SetDisplayLongText(const QString &text) override { m_longText = text; }
    void SetDataTypeEx(TFieldTypeEx type) override { m_typeEx = type; }
    TFieldTypeEx GetDataTypeEx() override { return m_typeEx; }
    data::IInterface *GetExtraLink() override { return m_extraLink; }
    void SetExtraLink(data::IInterface *link) override { m_extraLink = link; }
    int GetExtraA() override { return m_extraA; }
    void SetExtraA(int value) override { m_extraA = value; }
    int GetExtraB() override { return m_extraB; }
    void SetExtraB(int value) override { m_extraB = value; }
    void SetUMGroup(data::Field *field) override { m_umGroup = field; }
    data::Field *GetUMGroup() override { return m_umGroup; }
    void SetUM(data::Field *field) override { m_um = field; }
    data::Field *GetUM() override { return m_um; }
    QString GetLookupSourceFields() override { return m_lookupSourceFields; }
    data::Field *GetFieldObject() override { return this; }

    TFieldTypeEx DataTypeEx() const { return m_typeEx; }
    /// Stored for grids.
    TBrowseType BrowseType() const { return m_browseType; }
    void SetBrowseType(TBrowseType type) { m_browseType = type; }
    /// Raises the dataset's error while the dataset is open.
    void SetLookupSourceFields(const QString &fields);
    /// The value before the last assignment.
    const data::Variant &PreviousValue() const { return m_previous; }

    /// Binds the field to the dictionary of its query. Runs by itself the first time
    /// the field shows or takes a text in such a query; call it to bind earlier.
    void Loaded();

    void setValue(const data::Variant &value) override;

protected:
    /// The query the field belongs to, or nullptr.
    IXDataSet *Query() const;
    /// True when the query uses the library's fields: only then the extended type
    /// drives text and input. Binds the field first when it is not bound yet.
    bool UsesCustomText() const;
    /// What each class does after the dictionary bound it.
    virtual void AfterBind(IXDataSet &query, IXDictionary &dictionary) { (void)query; (void)dictionary; }

private:
    TFieldTypeEx m_typeEx = TFieldTypeEx::ftOriginal;
    QString m_shortText, m_longText, m_lookupSourceFields;
    TBrowseType m_browseType = TBrowseType::tOnVisible;
    data::IInterface *m_extraLink = nullptr;
    int m_extraA = 0, m_extraB = 0;
    data::Field *m_um = nullptr;
    data::Field *m_umGroup = nullptr;
    data::Variant m_previous;
    bool m_bound = false;
};

/// The library's field of a column type (integer, string, boolean, float and bytes
/// types; nullptr for the others, which keep the platform's field).
std::unique_ptr<data::Field> CreateXField(const data::FieldDef &definition);
