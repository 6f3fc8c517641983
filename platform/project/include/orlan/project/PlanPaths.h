#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orlan::project {

// What a plan's path can hold. A plan file records the paths of the plans it
// is linked to (a sharer's pool, a pool's sharers) in the planning
// application's XML, which keeps no control character; and the planning
// code joins its paths with "\", which the planning application takes for a
// folder separator. A path that holds either would not come back as it went.

// The first control character of the path, named with why for a message
// ("a line break (U+000A), which a plan file cannot keep"), or nothing.
std::optional<std::string> ControlCharacterIn(std::string_view path);

// The same, or a backslash, for a path of this machine given as it stands,
// where "\" is a letter of a name and not the separator the planning
// application would read it as.
std::optional<std::string> CharacterNoPlanPathHolds(std::string_view path);

}  // namespace orlan::project
