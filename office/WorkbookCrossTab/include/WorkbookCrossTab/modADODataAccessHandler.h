#pragma once

#include <string>

// WorkbookCrossTab's own opener and closer of the component connection.
namespace WorkbookCrossTab::modADODataAccessHandler {

// Opens the component connection unless it is open already (the text is
// then left as it is); otherwise converts the text as the shared opener does,
// writes the converted text back and opens it with a 60-second command
// time-out. False after a failure reported through the shared error handler.
bool OpenDatabase(std::string& rstrConnection);

// Closes and releases an open connection; a failure is reported.
void CloseDatabase();

}  // namespace WorkbookCrossTab::modADODataAccessHandler
