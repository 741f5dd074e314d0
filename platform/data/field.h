#pragma once
// Field definitions and fields: a typed window on one column of a dataset's current record.
#include "platform/data/fieldtype.h"
#include "platform/data/variant.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>

namespace data {

class DataSet;

/// Where a field's value comes from.
enum class FieldKind { fkData, fkCalculated, fkLookup };

/// Horizontal alignment of a field's text in controls and report texts.
enum class FieldAlignment { Left, Right, Center };

/// One column as a dataset declares it before its fields exist.
struct FieldDef {
    QString name;
    FieldType dataType = FieldType::ftUnknown;
    int size = 0;          ///< characters for text types, 0 otherwise
    bool required = false;
};

/// Converts value to the class of type (Null and Empty pass unchanged); raises
/// DatabaseError naming fieldName when the value does not convert.
Variant convertToFieldType(FieldType type, int size, const Variant &value, const QString &fieldName);
/// The Qt type id that values of type are stored as; UnknownType when a stored value
/// still needs checking (narrow integers, types without a value class).
int storedTypeOf(FieldType type);

/// One field of a dataset. The dataset owns its fields; the value lives in the
/// dataset's current record (or its edit buffer). Subclasses refine text and input.
class Field {
public:
    using TextEvent = std::function<void(Field &, QString &text, bool displayText)>;
    using SetTextEvent = std::function<void(Field &, const QString &text)>;
    using FieldEvent = std::function<void(Field &)>;

    Field(const QString &name, FieldType type, int size = 0, FieldKind kind = FieldKind::fkData);
    virtual ~Field();
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }
    FieldKind fieldKind() const { return m_kind; }
    /// Changes the kind (a column left out of a statement becomes calculated); only
    /// while the dataset is inactive.
    void setFieldKind(FieldKind kind);
    /// Position in the dataset's field list, from 0; -1 before it is added.
    int index() const { return m_index; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    FieldAlignment alignment() const { return m_alignment; }
    void setAlignment(FieldAlignment a) { m_alignment = a; }
    /// The caption controls show; the field name when none is set.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    bool isRequired() const { return m_required; }
    void setRequired(bool v) { m_required = v; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }
    /// Number format for display texts of numeric fields (QString::number format and
    /// precision, e.g. 'f' and 2); the default prints the shortest exact text.
    void setDisplayFormat(char format, int precision) { m_format = format; m_precision = precision; }

    /// Lookup fields: the value of resultField in lookupDataSet where lookupKeyFields
    /// equal this dataset's keyFields (";"-joined).
    void setLookup(DataSet *lookupDataSet, const QString &keyFields, const QString &lookupKeyFields,
                   const QString &resultField);
    DataSet *lookupDataSet() const;

    /// The current value with its declared type (an integer field answers an int).
    Variant value() const;
    /// Converts to the declared type and stores into the current record; the dataset
    /// must be in edit or insert state. Raises DatabaseError when it cannot.
    virtual void setValue(const Variant &value);
    bool isNull() const { return value().isNullOrEmpty(); }
    /// Sets Null.
    void clear() { setValue(Variant::null()); }

    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    virtual void setAsString(const QString &v) { setValue(Variant(v)); }
    virtual void setAsInteger(int v) { setValue(Variant(v)); }
    virtual void setAsFloat(double v) { setValue(Variant(v)); }
    virtual void setAsBoolean(bool v) { setValue(Variant(v)); }

    /// Text for display (controls, reports) and for editing.
    QString displayText() const { return text(true); }
    QString editText() const { return text(false); }
    /// Parses typed text; an empty text sets Null.
    void setText(const QString &text);

    const TextEvent &onGetText() const { return m_onGetText; }
    void setOnGetText(TextEvent h) { m_onGetText = std::move(h); }
    const SetTextEvent &onSetText() const { return m_onSetText; }
    void setOnSetText(SetTextEvent h) { m_onSetText = std::move(h); }
    /// Runs after the value changed.
    const FieldEvent &onChange() const { return m_onChange; }
    void setOnChange(FieldEvent h) { m_onChange = std::move(h); }
    /// Runs before a new value is stored; raise to refuse it.
    const FieldEvent &onValidate() const { return m_onValidate; }
    void setOnValidate(FieldEvent h) { m_onValidate = std::move(h); }

protected:
    /// The text the platform shows for the value; subclasses format their own.
    virtual QString getText(bool displayText) const;
    /// Parses text into the value; subclasses parse their own.
    virtual void applyText(const QString &text);

private:
    friend class DataSet;
    QString text(bool displayText) const;
    Variant lookupValue() const;

    DataSet *m_dataSet = nullptr;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    int m_storedType;
    int m_index = -1;
    int m_tag = 0;
    FieldAlignment m_alignment;
    QString m_displayLabel;
    bool m_visible = true;
    bool m_required = false;
    bool m_readOnly = false;
    char m_format = 'g';
    int m_precision = -1;
    QPointer<DataSet> m_lookupDataSet;
    QString m_keyFields, m_lookupKeyFields, m_lookupResultField;
    TextEvent m_onGetText;
    SetTextEvent m_onSetText;
    FieldEvent m_onChange;
    FieldEvent m_onValidate;
};

} // namespace data
