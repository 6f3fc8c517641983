#pragma once

#include "RefusingBackend.h"

namespace orlan::data {

// A back end whose statements are refused, before they go, when they hold a
// value no back end can store (StorableValues.h): every engine refuses alike,
// as a failing statement naming the field.
class CheckedBackend final : public RefusingBackend {
public:
    using RefusingBackend::RefusingBackend;

protected:
    std::optional<BackendError> Refusal(std::string_view sql, const std::vector<Variant>& parameters) const override;
};

}  // namespace orlan::data
