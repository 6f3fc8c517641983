# Writes a C++ source that registers one layout file's text (cmake -P).
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated from ${name}; edit the layout file instead.
#include <string_view>

#include \"orlan/report/LayoutFile.h\"

namespace {

const char kText[] = {
    ${bytes}'\\0'};

const struct Registrar {
    Registrar() { orlan::report::RegisterEmbeddedLayout(\"${name}\", std::string_view(kText, sizeof kText - 1)); }
} registrar;

}  // namespace
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
