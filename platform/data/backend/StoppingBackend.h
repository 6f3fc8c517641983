#pragma once

#include "RefusingBackend.h"

namespace orlan::data {

// A back end that sends nothing more once the program is asked to stop
// (orlan/interruption/StopRequest.h): every statement, beginning and commit
// after it fails as a cancelled one, so that the step under way fails and
// is undone; rolling back still goes, so that it can be, and so does a way
// out (interruption::WayOut, a claim's release). The engine cancels the
// statement the stop came in (each holds its own cancel).
class StoppingBackend final : public RefusingBackend {
public:
    using RefusingBackend::RefusingBackend;

protected:
    std::optional<BackendError> Refusal(std::string_view sql, const std::vector<Variant>& parameters) const override;
    std::optional<BackendError> TransactionRefusal(std::string_view step) const override;
};

}  // namespace orlan::data
