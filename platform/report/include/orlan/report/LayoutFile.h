#pragma once

#include <memory>
#include <string_view>

#include "orlan/report/LayoutDefinition.h"

namespace orlan::report {

// Reads a layout file (the format is described in platform/report/README.md).
// Anything the format does not allow raises LayoutFileError naming the file
// and the line.
LayoutDefinition ParseLayout(std::string_view text, std::string_view fileName);

// Layout files embedded into a program at build time (orlan_embed_layouts
// in CMake), known by file name without ".xml". Registering a name twice
// keeps the first text.
void RegisterEmbeddedLayout(std::string_view fileName, std::string_view text);
bool HasEmbeddedLayout(std::string_view name);

// The embedded layout of that name, read once per process; a missing name
// raises error 53, a malformed file LayoutFileError (every time it is asked for).
std::shared_ptr<const LayoutDefinition> LoadEmbeddedLayout(std::string_view name);

}  // namespace orlan::report
