#pragma once
// The library's integer field: units, record descriptions, job and order states,
// material and glass kinds, labels and quantities; and the lookup dialog of a record
// identifier.
#include "report/access/fielddescriptor.h"
#include "report/access/xfield.h"

#include <QPointer>

/// An integer field whose extended type picks its display and input.
class TXIntegerField : public TXCustomField {
public:
    explicit TXIntegerField(const QString &name, data::FieldType type = data::FieldType::ftInteger);
    ~TXIntegerField() override;

    /// The description formula; taken only while the type is ftDescriptor.
    QString DefaultFx() const { return m_defaultFx; }
    void SetDefaultFx(const QString &fx);
    int SubGroup() const { return m_subGroup; }
    void SetSubGroup(int subGroup) { m_subGroup = subGroup; }
    /// The lookup dialog may open for an ftLookupID field (true at creation).
    bool EnableLookup() const { return m_enableLookup; }
    void SetEnableLookup(bool on) { m_enableLookup = on; }
    FieldDescriptor::GetSubGroupEvent OnGetSubGroup;
    FieldDescriptor::ErrorParsingEvent OnErrorParsing;

    /// The descriptor of an ftDescriptor field once bound (owned); nullptr otherwise.
    FieldDescriptor *Descriptor() const { return m_descriptor.get(); }

    /// Wires the lookup dialog: the factory shows the forms, the dataset is the one the
    /// combo box lists (both borrowed). Answers the handler the control calls.
    std::function<void(QObject *sender)> ConnectLookup(IXLookupFormFactory *factory, data::DataSet *lookupDataSet);
    /// The handler: opens the lookup form unless sender is a disabled or read-only control.
    void LookupClick(QObject *sender);

protected:
    QString getText(bool displayText) const override;
    void applyText(const QString &text) override;
    void AfterBind(IXDataSet &query, IXDictionary &dictionary) override;

private:
    void showLookup();

    QString m_defaultFx;
    int m_subGroup = 0;
    bool m_enableLookup = true;
    std::unique_ptr<FieldDescriptor> m_descriptor;
    IXLookupFormFactory *m_lookupFactory = nullptr;
    QPointer<data::DataSet> m_lookupDataSet;
};
