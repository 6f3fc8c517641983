#include "orlan/data/StorableValues.h"

#include <cmath>

#include "orlan/data/Errors.h"
#include "orlan/value/DateText.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {

std::optional<Refusal> UnstorableValue(const Variant& value, std::string_view field) {
    // Built only for a value refused: the usual value costs a test of its type.
    const auto refused = [&](const char* noun, const std::string& rest, const char* state) {
        return Refusal{"The " + std::string(noun) + " for " + std::string(field) + rest, state};
    };
    switch (value.Type()) {
    case VarType::String:
        if (value.AsString().find('\0') == std::string::npos) return std::nullopt;
        return refused("text", " holds a NUL character, which the database cannot store.", "22021");
    case VarType::Single:
    case VarType::Double: {
        const double number = value.Type() == VarType::Single ? value.AsSingle() : value.AsDouble();
        if (std::isfinite(number)) return std::nullopt;
        return refused("number", std::string(" is not finite (") + (std::isnan(number) ? "not a number" : "infinite") +
                                     "), which the database cannot store.",
                       "22003");
    }
    case VarType::Date:
        if (IsValidSerial(value.AsDate().Serial())) return std::nullopt;
        return refused("date", ", " + DateForMessage(value.AsDate()) +
                                   ", lies outside the dates the database keeps (0100-01-01 to 9999-12-31).",
                       "22008");
    default: return std::nullopt;
    }
}

void RequireStorable(const Variant& value, std::string_view field) {
    if (auto refusal = UnstorableValue(value, field)) Raise(dberr::ErrorsInCommand, refusal->description, kProviderSource);
}

}  // namespace orlan::data
