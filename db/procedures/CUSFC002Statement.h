#pragma once

// The project list a billing values procedure is handed: one INSERT of the
// call's logon rows under its key into wkGenericReportMapping. Only that
// shape is run; the rows it adds are the call's list of projects.
#include <initializer_list>
#include <string>
#include <vector>

#include "BoundQuery.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace orlan::procedures::billingvalues {

struct ListedProject {
    std::string code;  // empty for lines of no project
    Variant title;
};

// The fixed head of every handed statement, up to and including the blank
// after the key's columns, for the logon and key.
std::string ProjectListHead(const std::string& systemUserID, long systemPID, const std::string& key);

// Raises, running nothing, unless the text is the head for the logon and
// key, followed by the project column of one of the sources ("Table.Column")
// and a single statement: no second statement, no comment. Answers the source.
std::string CheckProjectList(const std::string& statement, const std::string& systemUserID, long systemPID,
                             const std::string& key, std::initializer_list<const char*> sources);

// Runs a checked statement and answers the projects that this run added,
// each once, in code order. Rows that repeat a project an earlier call of the
// logon listed under the key are removed again, so the list keeps one row per
// project. Runs inside the caller's transaction.
std::vector<ListedProject> RunProjectList(data::Connection& connection, const std::string& statement,
                                          const std::string& systemUserID, long systemPID, const std::string& key);
// The same for several checked statements run one after another, as
// RunProjectList after RunProjectList would: one list for each. Reads that
// need not wait for the lists (`alongside`) go in the same round trip as
// their inserts, their rows answered in `alongsideRows`.
std::vector<std::vector<ListedProject>> RunProjectLists(data::Connection& connection,
                                                        const std::vector<std::string>& statements,
                                                        const std::string& systemUserID, long systemPID,
                                                        const std::string& key,
                                                        const std::vector<data::Statement>& alongside = {},
                                                        std::vector<std::vector<Row>>* alongsideRows = nullptr);

}  // namespace orlan::procedures::billingvalues
