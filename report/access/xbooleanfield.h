#pragma once
// The library's Boolean field: the platform's text and input, with the field extension.
#include "report/access/xfield.h"

/// A Boolean field with an extended type and display texts.
class TXBooleanField : public TXCustomField {
public:
    explicit TXBooleanField(const QString &name) : TXCustomField(name, data::FieldType::ftBoolean) {}
};
