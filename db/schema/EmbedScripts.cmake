# Writes the schema scripts into a C++ source, so that every program carries
# the schema it creates. Called with -DOUTPUT=... -DSCRIPTS=a.sql;b.sql
set(content "// Generated from db/schema/*.sql; do not edit.\n#include \"orlan/schema/Schema.h\"\n\nnamespace orlan::schema {\n\nconst std::vector<Script>& Scripts() {\n    static const std::vector<Script> scripts = {\n")
foreach(script IN LISTS SCRIPTS)
  get_filename_component(name "${script}" NAME)
  file(READ "${script}" text)
  string(APPEND content "        {\"${name}\", R\"orlan_sql(${text})orlan_sql\"},\n")
endforeach()
string(APPEND content "    };\n    return scripts;\n}\n\n}  // namespace orlan::schema\n")
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
