#pragma once
// The data dictionary: the tables users may query, their fields in named groups, the
// joins, the condition operators with their SQL templates and the stored conditions.
// TKDBStructure is the class forms and data modules hold.
#include "platform/components/component.h"
#include "report/dictionary/conditions.h"
#include "report/dictionary/dbinfo.h"
#include "report/dictionary/fields.h"
#include "report/dictionary/links.h"
#include "report/dictionary/operators.h"
#include "report/dictionary/sqlformats.h"
#include "report/dictionary/structureindex.h"
#include "report/dictionary/tables.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

/// Where the dictionary keeps itself.
enum class TStoredMode { smRC, smXML, smDFM, smPAS };
enum class TDMEButton { dmbOpenSave, dmbConnect };

/// (Sender, DataModelStrings, var Processed).
using TInOutModelEvent = std::function<void(QObject *Sender, QStringList &DataModelStrings, bool &Processed)>;

/// The dictionary component.
class TKCustomDBStructure : public components::Component {
    Q_OBJECT
public:
    /// Defaults, the 70 DefOperators rows, the default operators and the placeholders;
    /// no template group yet (DoCreateTemplates makes it after a load).
    explicit TKCustomDBStructure(QObject *owner = nullptr);
    ~TKCustomDBStructure() override;

    // Settings
    bool StoreStruct = true;
    quint8 RootFieldsFirst = 0;
    bool AutoAddFields = true;
    QString HelpFileName;
    int SEHelpContext = 0;
    QString InitialSEPath;
    /// Bit 0 dmbOpenSave, bit 1 dmbConnect.
    unsigned DMEButtons = 1u << int(TDMEButton::dmbOpenSave);
    bool FxTableAutoUpdate = false;
    TStoredMode StoreMode = TStoredMode::smRC;
    /// The version of the last sectioned text read ("3.5" at construction).
    QString Version = QStringLiteral("3.5");
    /// The sectioned text streamed with the form ("Struct").
    QStringList StructLines;
    bool StructLoaded = false;
    /// The "[DBSpecInfo]" lines as read, handed to DatabaseInfo.
    QStringList DBSpecLines;

    /// The link-request slot: asked for the links of a table (model, table name). The
    /// database-bound dictionary installs its routine here; the model never calls it.
    std::function<void(TKCustomDBStructure &model, const QString &tableName)> OnLinkRequest;

    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnSEHelpClick;
    TInOutModelEvent OnLoadModel, OnSaveModel;

    const TSQLFormats &SQLFormats() const { return m_sqlFormats; }
    void SetSQLFormats(const TSQLFormats &formats) { m_sqlFormats = formats; }
    TSQLFormats &SQLFormatsRef() { return m_sqlFormats; }
    const TDMOptions &DMOptions() const { return m_dmOptions; }
    void SetDMOptions(const TDMOptions &options) { m_dmOptions = options; }
    TDMOptions &DMOptionsRef() { return m_dmOptions; }

    const QString &FxDescriptionsTable() const { return m_fxTable; }
    virtual void SetFxDescriptionsTable(const QString &name);     // 1
    const QString &FxFieldName() const { return m_fxField; }
    virtual void SetFxFieldName(const QString &name);             // 2
    /// Fires OnChange unless the update lock is set.
    virtual void Changed();                                       // 3

    /// Changed since the last save; gates the XML and resource-script writers.
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    bool UpdateLock() const { return m_updateLock; }
    void SetUpdateLock(bool lock) { m_updateLock = lock; }

    // Schema
    TKDBInfo *DatabaseInfo() const { return m_databaseInfo; }
    /// Stores a different reader; outside a form load hands it the DB spec lines and
    /// takes its full-table-name pattern when ours is empty.
    void SetDatabaseInfo(TKDBInfo *info);
    /// EKDBStructError 11 without a reader.
    void CheckDatabaseInfo() const;
    /// Hands the DB spec lines to the reader and empties them.
    void LoadDBSpecInfo();

    // Lists
    TDSTableList &Tables() { return m_tables; }
    const TDSTableList &Tables() const { return m_tables; }
    TDSFieldList &Fields() { return m_fields; }
    const TDSFieldList &Fields() const { return m_fields; }
    TDSFieldGroupList &FieldGroups() { return m_fieldGroups; }
    TDSFieldGroup &RootGroup() { return *m_rootGroup; }
    TDSConditionList &Conditions() { return m_conditions; }
    TDSPath &Path() { return *m_path; }
    TDSTable *DefaultMainTable() const { return m_defaultMainTable; }
    void SetDefaultMainTable(TDSTable *table) { m_defaultMainTable = table; }

    // Placeholders
    TDSField &PlaceholderField() { return *m_placeholderField; }
    TDSOperator &PlaceholderOperator() { return *m_placeholderOperator; }
    TDSCondition &PlaceholderCondition() { return *m_placeholderCondition; }

    // Life
    /// Deletes links, fields, tables, groups, conditions and operators; makes the
    /// default operators and the templates again.
    void ClearStructure();
    /// Deletes every table and with them their fields.
    void ClearTables();

    // Tables
    /// A new table named name (alias the same, blanks as "_"); answers its index.
    int AddTable(const QString &name, const QString &displayName);
    void DeleteTable(int index);
    int GetTableCount() const { return m_tables.Count(); }
    /// Kinds: 0 name, 1 alias, 2 display name, 3 name - alias, 4 SQL text, 5 owner-
    /// qualified name; case ignored; nullptr when none or for another kind. Kinds 0 and
    /// 1 come from the index, the others from a scan.
    TDSTable *TableByName(int kind, const QString &text) const;
    /// One entry per table with the table as its object; kinds 0 to 4 as above.
    void GetTableNames(int kind, QStringList &list, QList<TDSTable *> *objects = nullptr) const;

    // Fields
    /// A new field; see the algorithm in structure.cpp. Answers its index.
    int AddField(TKFieldKind kind, const QString &expression, TDSTable *table, const QString &displayName);
    void DeleteField(int index);
    /// The first field with that ID, or nullptr.
    TDSField *FieldByID(int id) const;
    /// Kinds: 0 FieldName, 1 DisplayName, 2 full name, 3 SQL expression ignoring blanks;
    /// case ignored. Kinds 0 and 1 come from the index, 2 and 3 (which follow tables,
    /// aliases and quotes) from a scan.
    TDSField *FindField(int kind, const QString &text) const;
    /// FindField restricted to the named group; nullptr when the group is missing.
    TDSField *FieldByName(int kind, const QString &text, const QString &groupName) const;
    /// FieldByName(0, ...), or a new data field with that name.
    TDSField *FieldByNameOrCreate(const QString &name, const QString &groupName);
    /// The highest ID of the fields now in the list (0 when none): after the field with
    /// the highest ID goes, the next new field takes that ID again.
    int GetMaxFieldID() const;

    // Operators
    int AddOperator(bool onlyIfMissing, const QString &name, const TAppliedTypes &types, const QString &valFormat,
                    const QString &sql, const QString &displayName);
    /// EKDBStructError 3 when out of range.
    TDSOperator *GetOperator(int index) const;
    int GetOperatorCount() const { return int(m_operators.size()); }
    /// "EqualTo" is "Equal"; case ignored; -1 when none.
    int IndexOfOperator(const QString &name) const;
    TDSOperator *OperatorByName(const QString &name) const;
    TDSOperator *OperatorByNameOrCreate(const QString &name);
    /// Also removes it from every field's list.
    void DeleteOperator(int index);
    void RemoveOperator(const QString &name);
    void SetOperatorDisplayName(const QString &name, const QString &text);
    QString GetDefOperatorText(const QString &name) const;
    const QStringList &DefOperators() const { return m_defOperators; }
    /// Copies the rows and refreshes the display names.
    void SetDefOperators(const QStringList &rows);
    void ResetDefOperators();
    void CompleteDefOperators();
    TExOperators ExOperators() const { return m_exOperators; }
    void SetExOperators(TExOperators value);
    void ApplyExOperators();
    void RefreshOperatorNames();
    void CreateDefaultOperators(bool onlyIfMissing);

    // Links
    /// Takes ownership; registers it with both tables; default operators when empty.
    int AddLinkByRef(TDSLink *link);
    int GetLinkCount() const { return int(m_links.size()); }
    /// EKDBStructError 2 when out of range.
    TDSLink *GetLink(int index) const;
    void DeleteLink(int index);
    /// The links list (kept by TDSLink).
    QList<TDSLink *> &LinkList() { return m_links; }

    /// Tables named in an SQL expression (alias or name before "."), appended to tables
    /// each time they occur; "alias.column" appended to references when given.
    void CollectTableReferences(const QString &expression, TDSTableList &tables, QStringList *references) const;

    // Persistence, dispatched by StoreMode
    /// After a form load: reads the model from the form's store and makes the templates.
    virtual sys::Result<void> Loaded();
    /// When the form is written: writes the store of the StoreMode.
    virtual sys::Result<void> WriteState();
    /// The "Struct" lines written with the form in smDFM (empty unless StoreStruct).
    QStringList StructProperty() const;
    /// Reads the "Struct" lines of the form (replacing StructLines).
    void SetStructProperty(const QStringList &lines);
    /// A dictionary destination gets a full copy of the model through the sectioned text.
    void AssignTo(TKCustomDBStructure &destination) const;
    /// The XML document, written only when modified (clears the mark); empty otherwise.
    virtual QByteArray DoSaveToXMLDocument();                    // 5
    /// The XML file Name + "_dictionary.xml", written only when modified.
    virtual sys::Result<void> DoSaveToXML();                     // 4
    /// The generated source Name + "_dictionary.pas", always written.
    virtual sys::Result<void> DoSaveToPAS();                     // 6
    /// The model from an XML document; a document that does not parse changes nothing.
    virtual sys::Result<void> LoadFromXMLDocument(const QByteArray &text); // 8
    /// The model from the XML file, when it exists.
    virtual sys::Result<void> LoadFromXMLFile();                 // 9
    /// The model from "dictionary.rc" (design time) or the DICTIONARY resource.
    virtual sys::Result<void> DoLoadFromRC();                    // 10
    /// "dictionary.rc" in the current folder, written only when modified.
    virtual sys::Result<void> DoSaveToRC();                      // 11
    /// In smDFM: the struct lines read once into the model.
    void LoadFromStructLines();

    /// Makes the "_TEMPLATES" group and its missing templates (42 field types and 37
    /// extended ones).
    virtual void DoCreateTemplates();                            // 12

    // Description formulas (answered by the database-bound dictionary)
    virtual void GetDescriptionFx(const QVariant &key, const QString &groupName, QString &formula, int subgroup);
    virtual void GetDescriptionFxList(QStringList &list, const QString &groupName, int subgroup);
    virtual bool SetDescriptionFx(const QVariant &key, const QString &groupName, const QString &formula, int subgroup);
    virtual int AddDescriptionFx(const QString &formula, const QVariant &key, const QString &groupName, int subgroup);
    virtual void RefreshDescriptions();

protected:
    void notification(QObject *component, components::Operation operation) override;

private:
    void freeFieldsOf(TDSTable *table);
    friend class TDSTable;
    friend class TDSField;

    // Made first and freed last: the lists and their items tell it of every change.
    TDSStructureIndex m_index;
    std::unique_ptr<TDSPath> m_path;
    QPointer<TKDBInfo> m_databaseInfo;
    TDSFieldList m_fields;
    TDSTableList m_tables;
    QList<TDSOperator *> m_operators;
    QList<TDSLink *> m_links;
    TDSConditionList m_conditions;
    TDSFieldGroupList m_fieldGroups;
    std::unique_ptr<TDSFieldGroup> m_rootGroup;
    TDSTable *m_defaultMainTable = nullptr;
    TSQLFormats m_sqlFormats;
    TDMOptions m_dmOptions;
    std::unique_ptr<TDSField> m_placeholderField;
    std::unique_ptr<TDSOperator> m_placeholderOperator;
    std::unique_ptr<TDSCondition> m_placeholderCondition;
    QStringList m_defOperators;
    // Where each operator name first stands. Names are plain texts anyone may assign, so
    // the table keeps the names it was made from and is made again when one of them is no
    // longer the same text (a new value or a changed one does not share its storage).
    bool operatorTableCurrent() const;
    mutable std::vector<QString> m_operatorNamesSeen;
    mutable std::unordered_map<QString, int, TDSNameCompare, TDSNameCompare> m_operatorAt;
    mutable bool m_operatorTableValid = false;
    bool m_updateLock = false;
    TExOperators m_exOperators = TExOperators::all();
    bool m_modified = false;
    QString m_fxTable, m_fxField;
    bool m_destroying = false;
};

/// The published dictionary; adds no behaviour.
class TKDBStructure : public TKCustomDBStructure {
    Q_OBJECT
public:
    using TKCustomDBStructure::TKCustomDBStructure;
};
