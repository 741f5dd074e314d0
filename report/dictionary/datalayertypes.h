#pragma once
// Modes and event types shared by the dictionary, the field classes, the query and the
// connection.
#include "platform/data/dataset.h"

#include <QObject>
#include <QVariant>

#include <functional>

/// How a dictionary binds fields (its DictionaryMode).
enum class TDictionaryType { dtNone, dtInternalCode, dtDynamic, dtStatic };

/// What a query is for (its DatasetMode); the modes before dmLookup edit data.
enum class TDatasetMode { dmNormal, dmMasterEdit, dmMasterRO, dmDetailEdit, dmDetailRO, dmLookup, dmLookupDetail };

/// (Sender; var PerfomDefault): a handler clears PerfomDefault to do the work itself.
using TCustomDataSetEvent = std::function<void(QObject *Sender, bool &PerfomDefault)>;
/// (DataSet; var CanClose).
using TDataSetCloseQueryEvent = std::function<void(data::DataSet *DataSet, bool &CanClose)>;
/// (DataSet; var NextID): lets the owner supply the identifier of a new record.
using TXCustomGetNextID = std::function<void(data::DataSet *DataSet, QVariant &NextID)>;
