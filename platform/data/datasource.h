#pragma once
// Data sources and data links: how controls and report texts follow a dataset and its
// current record without the dataset knowing them.
#include "platform/data/dataset.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace data {

class DataLink;

/// Connects data links to one dataset; links learn of opening, scrolling, edits and
/// state changes. Observes the dataset (QPointer); links unregister themselves.
class DataSource : public QObject {
    Q_OBJECT
public:
    using DataChangeEvent = std::function<void(DataSource &, Field *field)>;
    using SourceEvent = std::function<void(DataSource &)>;

    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    DataSet *dataSet() const { return m_dataSet.data(); }
    void setDataSet(DataSet *dataSet);
    /// A disabled source passes nothing on; enabling it tells its links the set changed.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// The dataset's state, Inactive without one or while disabled.
    DataSetState state() const;

    /// Runs on every record or data change: field is the changed field, or nullptr when
    /// the record moved or the whole set changed.
    const DataChangeEvent &onDataChange() const { return m_onDataChange; }
    void setOnDataChange(DataChangeEvent h) { m_onDataChange = std::move(h); }
    const SourceEvent &onStateChange() const { return m_onStateChange; }
    void setOnStateChange(SourceEvent h) { m_onStateChange = std::move(h); }
    const SourceEvent &onUpdateData() const { return m_onUpdateData; }
    void setOnUpdateData(SourceEvent h) { m_onUpdateData = std::move(h); }

private:
    friend class DataSet;
    friend class DataLink;

    void notifyActiveChanged();
    void notifyDataSetChanged();
    void notifyScrolled();
    void notifyRecordChanged(Field *field);
    void notifyStateChanged();
    void notifyUpdateData();
    void dataSetGone();
    void addLink(DataLink *link);
    void removeLink(DataLink *link);
    template <typename F> void eachLink(F f);

    QPointer<DataSet> m_dataSet;
    bool m_enabled = true;
    std::vector<DataLink *> m_links;
    DataChangeEvent m_onDataChange;
    SourceEvent m_onStateChange;
    SourceEvent m_onUpdateData;
};

/// Follows a data source. Subclass and override the notifications you need; each
/// change reaches a link once.
class DataLink {
public:
    DataLink();
    virtual ~DataLink();
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    DataSource *dataSource() const { return m_source.data(); }
    void setDataSource(DataSource *source);
    DataSet *dataSet() const;
    /// True when the source's dataset is open.
    bool isActive() const;
    bool isEditing() const;
    /// Puts the dataset into edit state for this link; false when it cannot.
    bool edit();

protected:
    friend class DataSource;
    /// The dataset opened or closed, or the link got another source.
    virtual void activeChanged() {}
    /// The whole set changed: a post, cancel, delete, new record, filter or order.
    virtual void dataSetChanged() {}
    /// The current record moved.
    virtual void dataSetScrolled() {}
    /// A field of the current record changed in the edit buffer.
    virtual void recordChanged(Field *field) { Q_UNUSED(field); }
    /// The dataset entered or left edit or insert state.
    virtual void editingChanged() {}
    /// The dataset is about to post: write pending control input now.
    virtual void updateData() {}

private:
    QPointer<DataSource> m_source;
    bool m_editing = false;
};

/// A link to one field of the current record, as a data-aware text or control uses it.
class FieldDataLink : public DataLink {
public:
    using Handler = std::function<void()>;

    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    /// The field of that name in the open dataset, or nullptr.
    Field *field() const;

    /// Runs once for each change the control should show: another record, the set
    /// changed, or this field's value changed.
    void setOnDataChange(Handler h) { m_onDataChange = std::move(h); }
    void setOnEditingChange(Handler h) { m_onEditingChange = std::move(h); }
    void setOnActiveChange(Handler h) { m_onActiveChange = std::move(h); }
    /// Runs before a post, to write the control's pending text into the field.
    void setOnUpdateData(Handler h) { m_onUpdateData = std::move(h); }

protected:
    void activeChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled() override;
    void recordChanged(Field *field) override;
    void editingChanged() override;
    void updateData() override;

private:
    void dataChange();
    QString m_fieldName;
    Handler m_onDataChange, m_onEditingChange, m_onActiveChange, m_onUpdateData;
};

} // namespace data
