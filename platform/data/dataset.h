#pragma once
// The dataset base: a record cache with fields, states, navigation, bookmarks, editing,
// events, locate and a client-side filter. Subclasses fill the cache (memory table,
// SQL query) and write changes back through the do... hooks.
#include "platform/data/field.h"
#include "platform/data/valuestore.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace data {

class DataSource;
class FilterExpression;

/// What a dataset is doing.
enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

/// The dataset events; each holds one handler.
enum class DataSetEvent {
    BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert,
    BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel,
    BeforeDelete, AfterDelete, BeforeScroll, AfterScroll, OnNewRecord, OnCalcFields,
};

/// Options of locate().
enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
using LocateOptions = int; ///< LocateOption values or-ed

/// Options of the filter expression.
enum class FilterOption { CaseInsensitive = 1, NoPartialCompare = 2 };
using FilterOptions = int;

/// Names a record; stays valid while other records are appended, posted or deleted.
/// 0 names no record.
using Bookmark = quint64;

/// A dataset; see the file comment. Operations that fail raise DatabaseError.
class DataSet : public QObject {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(DataSet &)>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- field definitions and fields
    std::vector<FieldDef> &fieldDefs() { return m_fieldDefs; }
    const std::vector<FieldDef> &fieldDefs() const { return m_fieldDefs; }
    void addFieldDef(const QString &name, FieldType type, int size = 0, bool required = false);
    /// Adds a field of our own (a subclass, a calculated or lookup field); only while
    /// inactive. The dataset owns it.
    Field &addField(std::unique_ptr<Field> field);
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(index); }
    /// The field named so, ignoring case, or nullptr.
    Field *findField(const QString &name) const;
    /// As findField, raising "Field 'x' not found" when there is none.
    Field &fieldByName(const QString &name) const;

    // --- state
    DataSetState state() const { return m_state; }
    bool isActive() const { return m_state != DataSetState::Inactive; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    /// True when a field of the edit buffer was written since Edit or Insert.
    bool isModified() const { return m_modified; }
    void open();
    void close();
    void setActive(bool active) { active ? open() : close(); }

    // --- navigation
    void first();
    void last();
    void next();
    void prior();
    /// Moves by distance records; returns how many it moved.
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }
    int recordCount() const { return static_cast<int>(m_view.size()); }
    /// 1-based number of the current record; -1 when none (inactive, empty, inserting).
    int recNo() const;
    void setRecNo(int recNo);

    // --- editing
    void edit();
    /// Starts a new record before the current one.
    void insert();
    /// Starts a new record at the end.
    void append();
    void post();
    void cancel();
    /// Deletes the current record (a new one not yet posted is cancelled).
    void deleteRecord();
    /// Posts a modified edit buffer, cancels an unmodified one.
    void checkBrowseMode();

    // --- bookmarks
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    /// Moves to the bookmarked record; raises "Record not found" when it is gone or
    /// filtered out.
    void gotoBookmark(Bookmark b);

    // --- locate, lookup
    /// Moves to the first record whose keyFields (";"-joined) equal values (one per key
    /// field); false, without moving, when none does.
    bool locate(const QString &keyFields, const QVariantList &values, LocateOptions options = 0);
    bool locate(const QString &keyFields, const Variant &value, LocateOptions options = 0);
    /// The resultFields value (a list when several) of the first matching record,
    /// without moving; Null when none.
    Variant lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields) const;

    // --- filter
    const QString &filter() const { return m_filterText; }
    /// Sets the filter expression (=, <>, <, >, <=, >=, AND, OR, NOT, brackets, quoted
    /// texts, numbers); raises on a syntax error when the filter is in force.
    void setFilter(const QString &expression);
    bool isFiltered() const { return m_filtered; }
    void setFiltered(bool filtered);
    FilterOptions filterOptions() const { return m_filterOptions; }
    void setFilterOptions(FilterOptions options);

    // --- controls
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // --- events
    const NotifyEvent &handler(DataSetEvent event) const;
    void setHandler(DataSetEvent event, NotifyEvent handler);

    /// Compares two values for ordering: Null/Empty first, then by value class.
    static int compareValues(const Variant &a, const Variant &b, bool caseInsensitive);

protected:
    /// One cached record: values of every field by field index (fieldCount() of them,
    /// held by the dataset's value store).
    struct Record {
        Bookmark id = 0;
        Variant *values = nullptr;
        int viewPos = -1;
    };

    /// Subclass hooks. doOpen fills the cache with appendLoadedRecord; doPost and
    /// doDelete write changes back (raise to refuse); doPost may fill values the source
    /// made (a generated key); doClose releases the source.
    virtual void doOpen() {}
    virtual void doClose() {}
    virtual void doPost(std::vector<Variant> &values, bool inserting, const Record *old)
    {
        Q_UNUSED(values); Q_UNUSED(inserting); Q_UNUSED(old);
    }
    virtual void doDelete(const Record &record) { Q_UNUSED(record); }
    /// Runs after a posted record is in the cache (its bookmark is known by then).
    virtual void recordStored(const Record &record, bool inserted) { Q_UNUSED(record); Q_UNUSED(inserted); }
    /// Runs while opening, before the fields are made from the definitions: the place
    /// to learn the definitions from the source.
    virtual void doInitFieldDefs() {}

    /// Runs the handler of event; a subclass adds its own steps around it (before or
    /// after calling this).
    virtual void fire(DataSetEvent event);
    /// Makes the field of a definition that has none while opening; nullptr leaves the
    /// column without a field. The default is a plain field of the definition.
    virtual std::unique_ptr<Field> createField(const FieldDef &def);
    /// True when the field was made from a definition (and goes at close).
    bool isDefaultField(int index) const { return m_defaultFields.at(size_t(index)); }

    /// Adds a record to the cache while opening (values by field index).
    void appendLoadedRecord(std::vector<Variant> values);
    /// Adds a record of Empty values to the cache while opening and answers its row
    /// (fieldCount() values, by field index) to fill in place.
    Variant *appendLoadedRow();
    /// Drops every record; the dataset stays open, on no record.
    void clearRecords();
    /// Replaces the values of the current record (a refresh from the source); not while
    /// editing.
    void replaceCurrentValues(std::vector<Variant> values);
    /// The current record, or nullptr.
    const Record *currentRecord() const { return current(); }
    /// The cached record with bookmark b (filtered out or not), or nullptr.
    Record *recordByBookmark(Bookmark b) const { return findRecord(b); }

    /// An order for the view; an empty function keeps the natural order. Rebuilds.
    using RecordOrder = std::function<int(const Record &, const Record &)>;
    void setRecordOrder(RecordOrder order);
    const std::vector<Record *> &view() const { return m_view; }
    /// Moves to the record at view position pos (0-based), with scroll events.
    void moveToViewPos(int pos);
    /// Rebuilds the view from the cache after the filter or order changed.
    void refreshView();
    void checkActive() const;
    [[noreturn]] void raise(const QString &message) const;

private:
    friend class Field;
    friend class DataSource;

    enum class LinkEvent { ActiveChanged, DataSetChanged, Scrolled, RecordChanged, StateChanged, UpdateData };

    void createFields();
    void dropDefaultFields();
    /// A record with a new bookmark and a row of values (moved from values), not yet
    /// in the cache's lists.
    Record *newRecord(std::vector<Variant> &values);
    /// Forgets every record; the value store gets rows of width values.
    void dropRecords(int width);
    /// The record with bookmark b, or nullptr.
    Record *findRecord(Bookmark b) const;
    void notifyLinks(LinkEvent event, Field *field = nullptr);
    void setState(DataSetState state);
    void startNewRecord(bool appending);
    void calcFields();
    bool passesFilter(const Record &record) const;
    bool matches(const Record &record, const std::vector<Field *> &fields, const QVariantList &values,
                 LocateOptions options) const;
    std::vector<Field *> keyFieldList(const QString &keyFields) const;
    QVariantList typedKeys(const std::vector<Field *> &fields, const QVariantList &values) const;
    /// View position of the first record matching typed keys, or -1.
    int findInView(const std::vector<Field *> &fields, const QVariantList &typed, LocateOptions options) const;
    int insertPosFor(const Record &record) const;
    void renumberFrom(int pos);
    void compileFilter();
    Record *current() const;
    const Variant &readValue(const Field &field) const;
    void writeValue(Field &field, Variant value);
    void attachSource(DataSource *source);
    void detachSource(DataSource *source);

    std::vector<FieldDef> m_fieldDefs;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<bool> m_defaultFields; // fields made from definitions, freed on close
    ValueStore m_values;                            // the values of the cached records
    BlockPool<Record> m_recordPool;                 // where the records live
    std::vector<Record *> m_records;                // the cache, by bookmark
    std::vector<Record *> m_natural;               // natural order
    std::vector<Record *> m_view;                  // filtered and ordered
    RecordOrder m_order;
    Bookmark m_nextId = 1;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    DataSetState m_state = DataSetState::Inactive;
    bool m_modified = false;
    std::vector<Variant> m_buffer;      // edit or insert buffer
    std::vector<Variant> m_calcBuffer;  // calculated values of the current record
    int m_insertPos = -1;               // view position of a new record
    QString m_filterText;
    bool m_filtered = false;
    FilterOptions m_filterOptions = 0;
    std::unique_ptr<FilterExpression> m_filterExpr;
    bool m_opening = false;
    int m_disableCount = 0;
    bool m_pendingChange = false;
    std::vector<NotifyEvent> m_handlers;
    std::vector<QPointer<DataSource>> m_sources;
};

} // namespace data
