#include "orlan/schema/Schema.h"

#include "orlan/data/Schema.h"

namespace orlan::schema {

void CreateSchema(data::Connection& connection) {
    for (const Script& script : Scripts()) data::ApplyDdl(connection, script.text);
}

std::vector<std::string> Tables() {
    std::vector<std::string> tables;
    for (const Script& script : Scripts()) {
        const std::vector<std::string> created = data::TablesCreatedBy(script.text);
        tables.insert(tables.end(), created.begin(), created.end());
    }
    return tables;
}

}  // namespace orlan::schema
