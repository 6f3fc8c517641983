#pragma once

#include <stdexcept>
#include <string_view>

#include "orlan/controls/PropertyBag.h"

namespace orlan::controls::detail {

// What is wrong with one line of a property bag file.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises error 13 for a value of a type the file cannot keep.
void CheckStorable(std::string_view name, const Variant& value);
// "Type:value" back into a value; raises LineError.
PropertyBag::Value ParseValue(std::string_view text);

}  // namespace orlan::controls::detail
