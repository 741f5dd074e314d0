/*
 * Adapts a data::DataSet to the report's record source. Every call first checks isActive: with no
 * dataset, a destroyed one or a closed one, moves do nothing, eof reports true and field texts are
 * empty.
 */
#include "platform/reporting/datasetsource.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace reporting {

DataSetSource::DataSetSource(data::DataSet *dataSet) : m_dataSet(dataSet) {}

data::DataSet *DataSetSource::dataSet() const
{
    return m_dataSet;
}

void DataSetSource::setDataSet(data::DataSet *dataSet)
{
    m_dataSet = dataSet;
}

bool DataSetSource::isActive() const
{
    // QPointer becomes null when the dataset is destroyed, so this also covers a deleted dataset.
    return m_dataSet && m_dataSet->isActive();
}

void DataSetSource::first()
{
    if (isActive())
        m_dataSet->first();
}

void DataSetSource::next()
{
    if (isActive())
        m_dataSet->next();
}

bool DataSetSource::eof() const
{
    // An inactive source reports end of data, so a report loop over it runs zero times.
    return !isActive() || m_dataSet->eof();
}

QString DataSetSource::fieldText(const QString &field) const
{
    if (!isActive())
        return {};
    const data::Field *found = m_dataSet->findField(field);
    return found ? found->displayText() : QString();
}

} // namespace reporting
