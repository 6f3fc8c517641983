#include "orlan/project/PlanPaths.h"

#include <fmt/format.h>

namespace orlan::project {

std::optional<std::string> ControlCharacterIn(std::string_view path) {
    for (const char c : path) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code != 127) continue;
        const char* name = c == '\n' ? "a line break" : c == '\r' ? "a carriage return" : c == '\t' ? "a tab" : "a control character";
        return fmt::format("{} (U+{:04X}), which a plan file cannot keep", name, code);
    }
    return std::nullopt;
}

std::optional<std::string> CharacterNoPlanPathHolds(std::string_view path) {
    if (std::optional<std::string> control = ControlCharacterIn(path)) return control;
    if (path.find('\\') != std::string_view::npos) return "a backslash (\\), which plan paths take for a folder separator";
    return std::nullopt;
}

}  // namespace orlan::project
