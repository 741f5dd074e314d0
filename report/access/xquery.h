#pragma once
// TXQuery: the library's query. It knows the dictionary table and field group it shows,
// fills the identifier of new records, writes the audit columns before each post,
// swaps its statement (browse, full, current record, quick filter) and offers itself to
// editors, grids and descriptors through IXDataSet.
#include "platform/data/sqlquery.h"
#include "report/dictionary/datalayerinterfaces.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

#include "report/access/xdatabase.h"

/// The query; see the file comment. Failures raise data::DatabaseError.
class TXQuery : public data::SqlQuery,
                public IXDataSet,
                public IXDescriptorHost,
                public IXComponentDynamicIcon,
                public IXStatementModes {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString TableName READ GetTableName WRITE SetTableName)
    Q_PROPERTY(QString GroupName READ GetGroupName WRITE SetGroupName)
    Q_PROPERTY(QString DataBaseName READ GetDataBaseName WRITE SetDataBaseName)
    Q_PROPERTY(QString TagString READ GetTagString WRITE SetTagString)
    Q_PROPERTY(bool UseCustomFields READ GetUseCustomFields WRITE SetUseCustomFields)
    Q_PROPERTY(bool EnableRecCount READ GetEnableRecCount WRITE SetEnableRecCount)
public:
    using NotifyEvent = std::function<void(QObject *Sender)>;

    /// Owned by owner (components::setOwner); in dmLookup with activation events on.
    explicit TXQuery(QObject *owner = nullptr);
    ~TXQuery() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    // --- connection
    TXDatabase *XDataBase() const { return m_database.data(); }
    void SetXDataBase(TXDatabase *database);
    bool CreateAllFields = false;
    bool ObjectView = true;
    /// Columns of the browse statement (one line "*" at creation).
    QStringList BrowseList{QStringLiteral("*")};
    /// The statement text.
    const QString &Text() const { return sql(); }
    /// The negation of read-only; writing it changes nothing.
    bool RequestLive() const { return !updateTable().isEmpty(); }

    /// After a form load (or once the statement is set in code): remembers the full,
    /// unfiltered and FROM statements and the kinds of the persistent fields, normalises
    /// the browse list and selects the full statement.
    virtual void Loaded();

    // --- events
    TCustomDataSetEvent CustomAppendEvent, CustomNewChildEvent, CustomCopyTreeEvernt, CustomMoveTreeEvernt,
        CustomDuplicateEvent, CustomDeleteEvent, CustomSaveEvent, CustomCancelEvent;
    TXCustomGetNextID OnCustomGetNextID;
    NotifyEvent AfterApplyUpdates, BeforeApplyUpdates, AfterCancelUpdates, BeforeCancelUpdates;

    /// The record count; a closed query in dmLookup opens itself first.
    int RecordCount();
    /// Runs the statement as a command (answers the rows affected, -1 when unknown).
    int Execute() { return execSql(); }
    /// The statement mode: 0 browse, 1 full, 2 current record.
    int StatementMode() const { return m_mode; }

    // --- IInterface
    bool QueryInterface(const QUuid &iid, void **out) override;

    // --- IXDataSet
    QString GetTableName() override { return m_tableName; }
    /// Also the table posts are written to, unless another was set.
    void SetTableName(const QString &name) override;
    QString GetGroupName() override { return m_groupName; }
    void SetGroupName(const QString &name) override { m_groupName = name; }
    void SetDataBaseName(const QString &name) override;
    QString GetDataBaseName() override;
    data::DataSource *GetDataSource() override { return masterSource(); }
    TCustomDataSetEvent GetCustomAppendEvent() override { return CustomAppendEvent; }
    TCustomDataSetEvent GetCustomDuplicateEvent() override { return CustomDuplicateEvent; }
    TCustomDataSetEvent GetCustomDeleteEvent() override { return CustomDeleteEvent; }
    TCustomDataSetEvent GetCustomSaveEvent() override { return CustomSaveEvent; }
    TCustomDataSetEvent GetCustomCancelEvent() override { return CustomCancelEvent; }
    TCustomDataSetEvent GetCustomNewChildEvent() override { return CustomNewChildEvent; }
    TCustomDataSetEvent GetCustomReservedEvent() override { return {}; }
    TCustomDataSetEvent GetCustomCopyTreeEvent() override { return CustomCopyTreeEvernt; }
    TCustomDataSetEvent GetCustomMoveTreeEvent() override { return CustomMoveTreeEvernt; }
    TDataSetNotifyEvent GetOnActivating() override { return m_onActivating; }
    void SetOnActivating(TDataSetNotifyEvent h) override { m_onActivating = std::move(h); }
    TDataSetNotifyEvent GetOnDeactivating() override { return m_onDeactivating; }
    void SetOnDeactivating(TDataSetNotifyEvent h) override { m_onDeactivating = std::move(h); }
    bool GetTreeDataSet() override { return m_treeDataSet; }
    void SetTreeDataSet(bool value) override;
    QString GetTreeKey() override { return m_treeKey; }
    void SetTreeKey(const QString &name) override;
    QString GetTreeParentKey() override { return m_treeParentKey; }
    void SetTreeParentKey(const QString &name) override;
    bool GetUseCustomFields() override { return m_useCustomFields; }
    void SetUseCustomFields(bool value) override { m_useCustomFields = value; }
    bool GetTreeOrder() override { return m_treeOrder; }
    void SetTreeOrder(bool value) override;
    bool HasChanges() override;
    QString GetKeyFieldNames() override;
    QString GetIDFieldName() override;
    QString GetTagString() override { return m_tagString; }
    void SetTagString(const QString &text) override { m_tagString = text; }
    data::DataSetState GetState() override { return state(); }
    IXTreeEngine *GetTreeEngine() override;
    IXTreeDataSetAdapter *GetTreeAdapter() override;
    void AssignQuery(IXDataSet *other) override;
    void ApplyUpdates() override;
    void CancelUpdates() override;
    void CommitUpdates() override;
    void LoadRecordBuffer() override;
    TXelRecord *GetRecordBuffer() override;
    void AddBookMark() override;
    void FirstBookMark() override;
    void NextBookMark() override;
    void PriorBookMark() override;
    void LastBookMark() override;
    void GotoBookMark(const QVariant &key) override;
    TXBookMarksList *GetBookMarks() override;
    void TreeNext() override;
    void TreePrior() override;
    void TreeFirst() override;
    void TreeLast() override;
    void TreeDelete() override;
    void TreeCopyFrom(const QVariant &key, bool childrenOnly) override;
    void TreeMoveFrom(const QVariant &key, bool childrenOnly) override;
    void TreeDuplicate() override;
    bool IsFirstNode() override;
    bool IsLastNode() override;
    QStringList *GetFilterSQL() override { return &m_filterSQL; }
    bool GetQuickFiltered() override { return m_quickFiltered; }
    void SetQuickFiltered(bool value) override;
    int RecCount() override;
    void SetActive(bool value) override;
    void SetOnBeforeQuickFilter(std::function<void(QObject *)> handler) override { m_onBeforeQuickFilter = std::move(handler); }
    TDataSetCloseQueryEvent GetOnNotifyChanges() override { return m_onNotifyChanges; }
    void SetOnNotifyChanges(TDataSetCloseQueryEvent h) override { m_onNotifyChanges = std::move(h); }
    void SetCloseLock(bool value) override { m_closeLock = value; }
    void SetActivationEvents(bool value) override { m_activationEvents = value; }
    IXDataModule *GetDataModule() override { return m_dataModule; }
    IXDictionary *GetDictionary() override;
    IXDataBase *GetDatabase() override;
    void SetEnableRecCount(bool value) override { m_enableRecCount = value; }
    bool GetEnableRecCount() override { return m_enableRecCount; }
    void GetDetailDataSets(QList<data::DataSet *> &list) override;
    bool IsDataMode() override { return m_datasetMode < TDatasetMode::dmLookup; }
    void SetDatasetMode(TDatasetMode mode) override;
    TDatasetMode GetDatasetMode() override { return m_datasetMode; }
    data::DataSet *GetDataSet() override { return this; }

    /// The statement used while QuickFiltered is on; setting it re-reads its
    /// parameters, keeping the values of same-named ones.
    void SetFilterSQL(const QStringList &lines);

    // --- IXDescriptorHost
    int AddDescriptor(TDescriptorFx *descriptor) override;
    int RemoveDescriptor(TDescriptorFx *descriptor) override;
    TDescriptorFxList *GetDescriptors() override;

    // --- IXComponentDynamicIcon
    void GetIconState(bool &editable, bool &refreshable, QColor &colour) override;

    // --- IXStatementModes
    void UseBrowseStatement(bool reopen) override;
    void UseFullStatement() override;
    void UseRecordStatement() override;

    /// The statement of a mode (0 browse, 1 full, 2 current record).
    QString BuildStatement(int mode);

protected:
    void fire(data::DataSetEvent event) override;
    std::unique_ptr<data::Field> createField(const data::FieldDef &def) override;
    /// The field of a column: the library's field class when UseCustomFields is on,
    /// a plain field otherwise.
    virtual std::unique_ptr<data::Field> GetFieldClass(const data::FieldDef &def);

private:
    bool beingRead() const;
    bool detailsHaveChanges();
    // Bookmarks and tree around the dataset's steps (xquerytree.cpp).
    void recordsOpened();
    void recordsClosing();
    void keyDeleted(const QVariant &key);
    void newRecord();
    void writeAuditColumns();
    void switchStatement(int mode);
    void restoreSavedKind(data::Field &field);
    bool browseListHas(const QString &fieldName) const;
    QString browseText() const;

    QPointer<TXDatabase> m_database;
    QString m_dataBaseName;
    QString m_tableName, m_groupName, m_tagString;
    QStringList m_filterSQL;
    bool m_quickFiltered = false;
    bool m_useCustomFields = false;
    bool m_enableRecCount = false;
    bool m_treeDataSet = false;
    QString m_treeKey, m_treeParentKey;
    bool m_treeOrder = false;
    TDatasetMode m_datasetMode = TDatasetMode::dmLookup;
    bool m_activationEvents = true;
    bool m_closeLock = false;
    bool m_destroying = false;
    TDataSetNotifyEvent m_onActivating, m_onDeactivating;
    TDataSetCloseQueryEvent m_onNotifyChanges;
    std::function<void(QObject *)> m_onBeforeQuickFilter;
    IXDataModule *m_dataModule = nullptr;
    IXDictionary *m_dictionary = nullptr;
    QPointer<QObject> m_dictionaryObject;
    QString m_idFieldName;

    int m_mode = 1;
    QString m_fullStatement, m_unfilteredStatement, m_fromPart;
    QList<std::pair<QString, data::FieldKind>> m_savedKinds;
    std::optional<QVariant> m_pendingDeletedKey;
};
