// Prints every statement the data layer has only for SQL Server, one JSON
// object a line ({"source": ..., "sql": ...}): the schema's scripts in SQL
// Server's forms and the layer's own statements. No SQL Server runs here;
// scripts/check-tsql parses these with T-SQL grammars instead.
#include <cstdio>
#include <string>

#include "backend/SqlServerForms.h"
#include "orlan/data/Schema.h"
#include "orlan/schema/Schema.h"

namespace {

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20) out += ' ';
        else out += c;
    }
    return out + "\"";
}

void Print(const std::string& source, const std::string& sql) {
    std::printf("{\"source\": %s, \"sql\": %s}\n", Json(source).c_str(), Json(sql).c_str());
}

}  // namespace

int main() {
    using namespace orlan::data;
    for (const orlan::schema::Script& script : orlan::schema::Scripts())
        for (const std::string& statement : TranslateDdl(script.text, SqlDialect::SqlServer))
            Print(std::string(script.name), statement);
    Print("data layer: a table's columns", sqlserver::kTableColumnsQuery);
    Print("data layer: the database's collation", sqlserver::kCollationQuery);
    Print("data layer: a new identity read back",
          sqlserver::WithOutputInserted("INSERT INTO Company (CompanyName) VALUES (?)", "CompanyID"));
    Print("data layer: a new identity read back",
          sqlserver::WithOutputInserted("INSERT INTO \"Main Menu\" DEFAULT VALUES", "Menu ID"));
    Print("data layer: an inner transaction level", sqlserver::SavepointStatement("orlan_level_2"));
    Print("data layer: an inner level rolled back", sqlserver::RollbackToSavepointStatement("orlan_level_2"));
    return 0;
}
