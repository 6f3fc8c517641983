#include "CodesetConversion.h"

#include <iconv.h>

#include "orlan/value/Text.h"

namespace orlan::locale {

std::string ToUtf8(std::string_view text, const char* codeset) {
    if (text.empty() || codeset == nullptr || EqualsNoCase(codeset, "UTF-8") || EqualsNoCase(codeset, "ANSI_X3.4-1968"))
        return std::string(text);

    iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);

    std::string in(text);
    std::string out(in.size() * 4, '\0');  // every character fits in four bytes
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const bool converted = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!converted) return std::string(text);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace orlan::locale
