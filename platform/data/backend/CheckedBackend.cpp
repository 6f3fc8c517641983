#include "CheckedBackend.h"

#include "../StatementValues.h"

namespace orlan::data {

std::optional<BackendError> CheckedBackend::Refusal(std::string_view sql, const std::vector<Variant>& parameters) const {
    if (auto refusal = UnstorableStatementValue(sql, parameters))
        return BackendError(refusal->description, refusal->sqlState, 0);
    return std::nullopt;
}

}  // namespace orlan::data
