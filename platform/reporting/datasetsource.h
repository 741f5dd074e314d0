#pragma once
// A dataset of the dataset layer as a report's record source.
#include "platform/reporting/reportdataset.h"

#include <QPointer>

namespace data {
class DataSet;
}

namespace reporting {

/// Walks a data::DataSet (borrowed) for a report; a destroyed dataset counts as closed.
class DataSetSource : public ReportDataSet {
public:
    explicit DataSetSource(data::DataSet *dataSet = nullptr);
    data::DataSet *dataSet() const;
    void setDataSet(data::DataSet *dataSet);

    bool isActive() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    /// The field's display text; empty for an unknown field.
    QString fieldText(const QString &field) const override;

private:
    QPointer<data::DataSet> m_dataSet;
};

} // namespace reporting
