#pragma once
// The data dictionary bound to a database: the model plus the database's description
// formulas, the links derived from lookup columns, the lookup statements and label lists
// built on activation, and the binding of the library's fields to their extended types.
#include "report/dictionary/datalayerinterfaces.h"
#include "report/dictionary/structure.h"

#include <QPointer>

#include <memory>

/// The dictionary component; offers IXDictionary. Owns its description table.
class TXDictionary : public TKDBStructure, public IXDictionary {
    Q_OBJECT
    Q_PROPERTY(DictionaryType DictionaryMode READ dictionaryMode WRITE setDictionaryMode)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("Default.DictionaryMode", "dtNone")
    Q_CLASSINFO("Default.Active", "false")
public:
    /// The published form of TDictionaryType.
    enum DictionaryType { dtNone, dtInternalCode, dtDynamic, dtStatic };
    Q_ENUM(DictionaryType)

    /// Mode dtDynamic, not active, the link routine installed.
    explicit TXDictionary(QObject *owner = nullptr);
    /// Frees the description table first.
    ~TXDictionary() override;

    bool QueryInterface(const QUuid &iid, void **out) override;

    IXDataBase *Database() const;
    /// Keeps the connection; forgets it when its connection object is destroyed.
    void SetDatabase(IXDataBase *database);
    TDictionaryType DictionaryMode() const { return m_mode; }
    void SetDictionaryMode(TDictionaryType mode) { m_mode = mode; }
    bool Active() const { return m_active; }
    /// Rebuilds the lookup statements and label lists (for true and false alike) and
    /// sets Active as the mode allows; an unloaded dictionary only logs.
    void SetActive(bool value);

    /// The table of description formulas, handed in by the connection when it opens;
    /// the previous one is freed.
    void SetDescriptionTable(std::unique_ptr<data::DataSet> table);
    data::DataSet *DescriptionTable() const { return m_descriptions.get(); }

    /// Builds the lookup statements of identifier fields and the label lists of label
    /// fields from the language file.
    void BuildLookups();
    /// Adds the links between tableName and every other table that its lookup columns
    /// (or theirs) imply.
    void RequestLinks(const QString &tableName);

    virtual void BindFieldInternal(data::Field *field);
    virtual void BindFieldDynamic(data::Field *field);
    virtual void BindFieldStatic(data::Field *field);

    // Description formulas over the description table; errors of the table give the
    // empty answers.
    void GetDescriptionFx(const QVariant &key, const QString &groupName, QString &formula, int subgroup) override;
    void GetDescriptionFxList(QStringList &list, const QString &groupName, int subgroup) override;
    bool SetDescriptionFx(const QVariant &key, const QString &groupName, const QString &formula, int subgroup) override;
    /// The identifier of the new row, or -1 when there is no table or identifier.
    int AddDescriptionFx(const QString &formula, const QVariant &key, const QString &groupName, int subgroup) override;
    void RefreshDescriptions() override {}

    // IXDictionary
    /// Raises BaseError "INTERNAL ERROR. Group <g> is not defined inside the Dictionary".
    void GetKeyFieldNamesOfGroup(const QString &group, QString &names) override;
    void GetLookupForm(const QString &group, QString &name) override;
    void GetLookupFilter(const QString &group, QString &text) override;
    void BindField(data::Field *field) override;
    void GetFieldNamesByType(const QString &group, QStringList &list, data::FieldType dataType) override;
    void GetFieldNamesByTypeEx(const QString &group, QStringList &list, TFieldTypeEx typeEx) override;
    QObject *GetDictionaryObject() override { return this; }
    TDSField *FindField(int kind, const QString &name) override { return TKDBStructure::FindField(kind, name); }
    TDSField *FieldByName(int kind, const QString &name, const QString &group) override;
    TDSFieldGroupList *GetGroups() override { return &FieldGroups(); }
    void GetFieldProperties(const QString &group, const QString &fieldName, QStringList &strings) override;
    void GetFieldDisplayNames(const QString &group, QStringList &strings) override;
    void GetTableNames(int kind, QStringList &list) override { TKDBStructure::GetTableNames(kind, list); }

    /// The group as named, or with every "dbo." removed (ignoring case when asked).
    TDSFieldGroup *GroupOf(const QString &group, bool anyCaseDbo = false) const;

protected:
    void notification(QObject *component, components::Operation operation) override;

private:
    DictionaryType dictionaryMode() const { return DictionaryType(m_mode); }
    void setDictionaryMode(DictionaryType mode) { m_mode = TDictionaryType(mode); }
    bool locateDescription(const QVariant &key, const QString &groupName, int subgroup);

    TDictionaryType m_mode = TDictionaryType::dtDynamic;
    bool m_active = false;
    IXDataBase *m_database = nullptr;
    QPointer<QObject> m_connection;
    std::unique_ptr<data::DataSet> m_descriptions;
};
