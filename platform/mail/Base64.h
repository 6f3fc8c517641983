#pragma once

#include <string>
#include <string_view>

namespace orlan::mail {

std::string Base64Encode(std::string_view bytes);
// Skips line breaks and other characters outside the alphabet; stops at "=".
std::string Base64Decode(std::string_view text);

}  // namespace orlan::mail
