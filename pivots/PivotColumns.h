#pragma once

// What the definitions of the pivots share: how a text column is typed where
// it is shown, and the captions of the source columns named as code names.

#include <string_view>

#include "CrossTabBuilder/PivotDefinition.h"

namespace CrossTabBuilder {

// A year or a period is held as a text of digits and shown as a number.
PivotColumnKind TextColumnKind(std::string_view source);

// The definition with the caption of each column whose source is named as
// code names it ("ItemType", "TASK_NAME"), unless it has one.
PivotDefinition WithCaptions(PivotDefinition pivot);

}  // namespace CrossTabBuilder
