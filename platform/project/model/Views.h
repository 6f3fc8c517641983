#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orlan::project::model {

// The views, filters and groups every plan offers (those of the global
// template); names compare exactly.
const std::vector<std::string>& ViewNames();
const std::vector<std::string>& FilterNames();
const std::vector<std::string>& GroupNames();
bool IsView(std::string_view name);
bool IsFilter(std::string_view name);
bool IsGroup(std::string_view name);
// The table a view shows, and whether it is a resource view (whose filter
// starts as "All Resources").
std::string TableOfView(std::string_view view);
bool IsResourceView(std::string_view view);

}  // namespace orlan::project::model
