#pragma once
// How a user enters a value for a field in a condition: free text with a mask, a fixed
// list, a list filled by an SQL query, or data for a caller's own editor. The field
// creates and frees its editor.
#include "platform/data/sqldialect.h"

#include <QStringList>

class TKCustomDBStructure;

/// Base of the value editors.
class TDSValueEditor {
public:
    virtual ~TDSValueEditor() = default;
    /// Takes the settings of an editor of the same class (nothing otherwise).
    virtual void Assign(const TDSValueEditor &source) { (void)source; }
    /// Fetches what the editor shows again (nothing here).
    virtual void Refresh() {}
};

/// The kinds of text entry; stored as the ordinal.
using TTextEditorKind = int;

/// Free text with a mask.
class TDSTextEditor : public TDSValueEditor {
public:
    enum Option { AutoUpperCaseBit = 1, AutoLowerCaseBit = 2 };
    int Options = 0;
    QString DefaultValue;
    QString EditMask;
    TTextEditorKind Kind = 0;
    qint16 ValueType = 0;
    bool UseFormattedValue = false;

    bool AutoUpperCase() const { return Options & AutoUpperCaseBit; }
    /// Setting it clears AutoLowerCase.
    void SetAutoUpperCase(bool on);
    bool AutoLowerCase() const { return Options & AutoLowerCaseBit; }
    /// Setting it clears AutoUpperCase.
    void SetAutoLowerCase(bool on);
    void Assign(const TDSValueEditor &source) override;
};

/// A fixed list: Items shown, Values stored, by position.
class TDSListEditor : public TDSValueEditor {
public:
    QStringList Items;
    QStringList Values;
    void Assign(const TDSValueEditor &source) override;
};

/// A list filled by an SQL query with ":name" parameters.
class TDSSQLEditor : public TDSListEditor {
public:
    explicit TDSSQLEditor(TKCustomDBStructure *owner = nullptr) : m_owner(owner) {}
    QStringList SQL;
    /// "name=value" lines.
    QStringList Params;

    TKCustomDBStructure *Owner() const { return m_owner; }
    /// The SQL lines joined, each ":name" of Params replaced by its value as text (for
    /// showing; what runs is SQLStatement()).
    QString SQLText() const;
    /// The SQL lines joined, each whole ":name" of Params (outside quoted literals)
    /// replaced by a placeholder bound to its value; ":id" does not touch ":id2".
    data::SqlFragment SQLStatement() const;
    bool Active() const { return m_active; }
    /// true: runs SQLStatement() through the dictionary's schema reader into Values
    /// (first column) and Items (second); EKDBStructError 11 without a reader.
    /// false: empties both lists.
    void SetActive(bool active);
    void Refresh() override;
    void Assign(const TDSValueEditor &source) override;

private:
    TKCustomDBStructure *m_owner;
    bool m_active = false;
};

/// Data for an editor the caller defines.
class TDSCustomEditor : public TDSValueEditor {
public:
    QStringList CustomData;
    void Assign(const TDSValueEditor &source) override;
};
