#pragma once

#include <string>
#include <string_view>

namespace orlan::locale {

// Text of a locale whose character set is not UTF-8 ("ISO-8859-15"), in
// UTF-8. Text that does not convert is kept as it is.
std::string ToUtf8(std::string_view text, const char* codeset);

}  // namespace orlan::locale
