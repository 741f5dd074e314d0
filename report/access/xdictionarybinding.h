#pragma once
// What a connection does to the dictionary attached to it beyond the model itself: the
// dictionary bound to a database implements this; a bare dictionary model gets only
// its schema reader.
#include "report/dictionary/datalayerinterfaces.h"

#include <memory>

namespace data {
class SqlQuery;
}

/// The connection's side of a database-bound dictionary.
class TXDictionaryBinding {
public:
    virtual ~TXDictionaryBinding() = default;
    /// The dictionary's Database: the connection it draws identifiers from (borrowed).
    virtual IXDataBase *GetDatabase() = 0;
    virtual void SetDatabase(IXDataBase *database) = 0;
    /// The dictionary's Active (which rebuilds its lookups).
    virtual void SetActive(bool active) = 0;
    /// Takes the description formula table the connection just opened; the previous
    /// one is freed.
    virtual void SetDescriptionTable(std::unique_ptr<data::SqlQuery> table) = 0;
};
