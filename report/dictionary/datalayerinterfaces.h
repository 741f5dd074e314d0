#pragma once
// The interfaces through which the connection, the dictionary, the query, the field
// classes and the form registry find each other without knowing each other's classes.
// Each has its identifier (iid()) and its operations in slot order after the three of
// the basic interface; an object offers one by answering its identifier.
#include "platform/data/basicinterface.h"
#include "platform/data/datasource.h"
#include "report/dictionary/datalayertypes.h"
#include "report/dictionary/fieldtypeex.h"

#include <QColor>
#include <QStringList>
#include <QUuid>
#include <QVariant>

class TDSField;
class TDSFieldGroupList;
class TDescriptorFx;
class TDescriptorFxList;
class TXelRecord;
class TXBookMarksList;
class IXTreeEngine;
class IXTreeDataSetAdapter;
class IXDictionary;

/// The connection (implemented by TXDatabase).
class IXDataBase : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{0048217C-703B-476D-90AD-09131C486990}")); }
    /// 1: the next identifier for a new record of the table.
    virtual int GetNextID(const QString &tableName) = 0;
    /// 2: the dictionary attached to the connection, nullptr when none.
    virtual IXDictionary *GetDictionary() = 0;
    /// 3: the connection object itself.
    virtual QObject *GetConnection() = 0;
    /// 4: the connection's logical name.
    virtual QString GetDataBaseName() = 0;
};

/// A data module the query finds among its owners; no operation is used here.
class IXDataModule : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{767D7256-D78B-465D-AEFA-51B08A582884}")); }
};

/// Declared for peers; no class here implements it.
class IXDataSetPacketBuilder : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{AE3BD59E-2701-4A48-B8EA-9E63FA4A5AEC}")); }
};

/// The data dictionary bound to a database (implemented by TXDictionary). Group names
/// are looked up as given and again with every "dbo." removed.
class IXDictionary : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{6154A915-C9F5-4CF1-BD5A-E435E4B1B96B}")); }
    /// 1: the group's key field names, ";"-joined; raises when the group is missing.
    virtual void GetKeyFieldNamesOfGroup(const QString &group, QString &names) = 0;
    /// 2: the group's lookup form (empty when the group is missing).
    virtual void GetLookupForm(const QString &group, QString &name) = 0;
    /// 3: the group's lookup filter (empty when missing).
    virtual void GetLookupFilter(const QString &group, QString &text) = 0;
    /// 4: binds a dataset field by the dictionary mode.
    virtual void BindField(data::Field *field) = 0;
    /// 5: adds the names of the group's fields of that data type.
    virtual void GetFieldNamesByType(const QString &group, QStringList &list, data::FieldType dataType) = 0;
    /// 6: adds the names of the group's fields of that extended type.
    virtual void GetFieldNamesByTypeEx(const QString &group, QStringList &list, TFieldTypeEx typeEx) = 0;
    /// 7: the dictionary component.
    virtual QObject *GetDictionaryObject() = 0;
    /// 8: search in all groups by search kind.
    virtual TDSField *FindField(int kind, const QString &name) = 0;
    /// 9: search in one group by search kind.
    virtual TDSField *FieldByName(int kind, const QString &name, const QString &group) = 0;
    /// 10: the field group list.
    virtual TDSFieldGroupList *GetGroups() = 0;
    /// 11: the properties of a field of the group as name=value lines.
    virtual void GetFieldProperties(const QString &group, const QString &fieldName, QStringList &strings) = 0;
    /// 12: for each field of the group, the line fieldName=displayName.
    virtual void GetFieldDisplayNames(const QString &group, QStringList &strings) = 0;
    /// 13: the table list by search kind.
    virtual void GetTableNames(int kind, QStringList &list) = 0;
};

/// The extension of the library's field classes.
class IXFieldEx : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{EE6BE0E4-BE3D-4F4B-8404-E03BAC4F2A8A}")); }
    virtual QString GetDisplayShortText() = 0;
    virtual QString GetDisplayLongText() = 0;
    virtual void SetDisplayShortText(const QString &text) = 0;
    virtual void SetDisplayLongText(const QString &text) = 0;
    virtual void SetDataTypeEx(TFieldTypeEx type) = 0;
    virtual TFieldTypeEx GetDataTypeEx() = 0;
    virtual data::IInterface *GetExtraLink() = 0;
    virtual void SetExtraLink(data::IInterface *link) = 0;
    virtual int GetExtraA() = 0;
    virtual void SetExtraA(int value) = 0;
    virtual int GetExtraB() = 0;
    virtual void SetExtraB(int value) = 0;
    virtual void SetUMGroup(data::Field *field) = 0;
    virtual data::Field *GetUMGroup() = 0;
    virtual void SetUM(data::Field *field) = 0;
    virtual data::Field *GetUM() = 0;
    virtual QString GetLookupSourceFields() = 0;
    /// The field itself.
    virtual data::Field *GetFieldObject() = 0;
};

/// A dataset that keeps record descriptors (implemented by the query).
class IXDescriptorHost : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{2042761B-AAB4-43A5-8F77-29C344304026}")); }
    /// Appends; answers the position.
    virtual int AddDescriptor(TDescriptorFx *descriptor) = 0;
    /// Answers the former position.
    virtual int RemoveDescriptor(TDescriptorFx *descriptor) = 0;
    virtual TDescriptorFxList *GetDescriptors() = 0;
};

/// The designer's view of a query's mode.
class IXComponentDynamicIcon : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{DCF5EBD3-7A8D-43DD-9E83-F2E1555AD19E}")); }
    virtual void GetIconState(bool &editable, bool &refreshable, QColor &colour) = 0;
};

/// The form registry's lookup forms.
class IXLookupFormFactory : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{338BC659-52F2-4D95-928D-AB05F0F8390F}")); }
    /// Shows the lookup form of that name for values in mode; answers 1 when confirmed,
    /// with the chosen value in result.
    virtual int ShowLookupForm(const QString &formName, const QVariant &values, int mode,
                               const QString &tableName, QVariant &result) = 0;
};

/// The query's statement modes (no identifier: reached only through a typed reference).
class IXStatementModes {
public:
    virtual ~IXStatementModes() = default;
    virtual void UseBrowseStatement(bool reopen) = 0;
    virtual void UseFullStatement() = 0;
    virtual void UseRecordStatement() = 0;
};

/// The library's query (implemented by TXQuery); 81 operations in slot order.
class IXDataSet : public virtual data::IInterface {
public:
    static QUuid iid() { return QUuid(QStringLiteral("{0C7EA7F2-5E10-4B46-B305-E061D84C2416}")); }
    using TDataSetNotifyEvent = data::DataSet::NotifyEvent;

    virtual QString GetTableName() = 0;                        // 1
    virtual void SetTableName(const QString &name) = 0;         // 2
    virtual QString GetGroupName() = 0;                         // 3
    virtual void SetGroupName(const QString &name) = 0;         // 4
    virtual void SetDataBaseName(const QString &name) = 0;      // 5
    virtual QString GetDataBaseName() = 0;                      // 6
    virtual data::DataSource *GetDataSource() = 0;              // 7
    virtual TCustomDataSetEvent GetCustomAppendEvent() = 0;     // 8
    virtual TCustomDataSetEvent GetCustomDuplicateEvent() = 0;  // 9
    virtual TCustomDataSetEvent GetCustomDeleteEvent() = 0;     // 10
    virtual TCustomDataSetEvent GetCustomSaveEvent() = 0;       // 11
    virtual TCustomDataSetEvent GetCustomCancelEvent() = 0;     // 12
    virtual TCustomDataSetEvent GetCustomNewChildEvent() = 0;   // 13
    virtual TCustomDataSetEvent GetCustomReservedEvent() = 0;   // 14
    virtual TCustomDataSetEvent GetCustomCopyTreeEvent() = 0;   // 15
    virtual TCustomDataSetEvent GetCustomMoveTreeEvent() = 0;   // 16
    virtual TDataSetNotifyEvent GetOnActivating() = 0;          // 17
    virtual void SetOnActivating(TDataSetNotifyEvent h) = 0;    // 18
    virtual TDataSetNotifyEvent GetOnDeactivating() = 0;        // 19
    virtual void SetOnDeactivating(TDataSetNotifyEvent h) = 0;  // 20
    virtual bool GetTreeDataSet() = 0;                          // 21
    virtual void SetTreeDataSet(bool value) = 0;                // 22
    virtual QString GetTreeKey() = 0;                           // 23
    virtual void SetTreeKey(const QString &name) = 0;           // 24
    virtual QString GetTreeParentKey() = 0;                     // 25
    virtual void SetTreeParentKey(const QString &name) = 0;     // 26
    virtual bool GetUseCustomFields() = 0;                      // 27
    virtual void SetUseCustomFields(bool value) = 0;            // 28
    virtual bool GetTreeOrder() = 0;                            // 29
    virtual void SetTreeOrder(bool value) = 0;                  // 30
    virtual bool HasChanges() = 0;                              // 31
    virtual QString GetKeyFieldNames() = 0;                     // 32
    virtual QString GetIDFieldName() = 0;                       // 33
    virtual QString GetTagString() = 0;                         // 34
    virtual void SetTagString(const QString &text) = 0;         // 35
    virtual data::DataSetState GetState() = 0;                  // 36
    virtual IXTreeEngine *GetTreeEngine() = 0;                  // 37
    virtual IXTreeDataSetAdapter *GetTreeAdapter() = 0;         // 38
    virtual void AssignQuery(IXDataSet *other) = 0;             // 39
    virtual void ApplyUpdates() = 0;                            // 40
    virtual void CancelUpdates() = 0;                           // 41
    virtual void CommitUpdates() = 0;                           // 42
    virtual void LoadRecordBuffer() = 0;                        // 43
    virtual TXelRecord *GetRecordBuffer() = 0;                  // 44
    virtual void AddBookMark() = 0;                             // 45
    virtual void FirstBookMark() = 0;                           // 46
    virtual void NextBookMark() = 0;                            // 47
    virtual void PriorBookMark() = 0;                           // 48
    virtual void LastBookMark() = 0;                            // 49
    virtual void GotoBookMark(const QVariant &key) = 0;         // 50
    virtual TXBookMarksList *GetBookMarks() = 0;                // 51
    virtual void TreeNext() = 0;                                // 52
    virtual void TreePrior() = 0;                               // 53
    virtual void TreeFirst() = 0;                               // 54
    virtual void TreeLast() = 0;                                // 55
    virtual void TreeDelete() = 0;                              // 56
    virtual void TreeCopyFrom(const QVariant &key, bool childrenOnly) = 0; // 57
    virtual void TreeMoveFrom(const QVariant &key, bool childrenOnly) = 0; // 58
    virtual void TreeDuplicate() = 0;                           // 59
    virtual bool IsFirstNode() = 0;                             // 60
    virtual bool IsLastNode() = 0;                              // 61
    virtual QStringList *GetFilterSQL() = 0;                    // 62
    virtual bool GetQuickFiltered() = 0;                        // 63
    virtual void SetQuickFiltered(bool value) = 0;              // 64
    virtual int RecCount() = 0;                                 // 65
    virtual void SetActive(bool value) = 0;                     // 66
    virtual void SetOnBeforeQuickFilter(std::function<void(QObject *)> handler) = 0; // 67
    virtual TDataSetCloseQueryEvent GetOnNotifyChanges() = 0;   // 68
    virtual void SetOnNotifyChanges(TDataSetCloseQueryEvent h) = 0; // 69
    virtual void SetCloseLock(bool value) = 0;                  // 70
    virtual void SetActivationEvents(bool value) = 0;           // 71
    virtual IXDataModule *GetDataModule() = 0;                  // 72
    virtual IXDictionary *GetDictionary() = 0;                  // 73
    virtual IXDataBase *GetDatabase() = 0;                      // 74
    virtual void SetEnableRecCount(bool value) = 0;             // 75
    virtual bool GetEnableRecCount() = 0;                       // 76
    virtual void GetDetailDataSets(QList<data::DataSet *> &list) = 0; // 77
    virtual bool IsDataMode() = 0;                              // 78
    virtual void SetDatasetMode(TDatasetMode mode) = 0;         // 79
    virtual TDatasetMode GetDatasetMode() = 0;                  // 80
    virtual data::DataSet *GetDataSet() = 0;                    // 81
};
