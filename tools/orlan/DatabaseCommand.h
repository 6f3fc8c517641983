#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/interruption/PendingFile.h"

namespace orlan::host {

// What opening a database for the schema made: a SQLite file, the files
// SQLite keeps beside it and the folders made above it. Unless kept, it is
// removed again when this ends, so that a failed creation leaves nothing
// behind; kept, the folders made are told. The files are pending until
// kept (orlan/interruption/PendingFile.h): a program that ends at once
// removes them too.
class MadeForDatabase {
public:
    MadeForDatabase() = default;
    ~MadeForDatabase();
    MadeForDatabase(const MadeForDatabase&) = delete;
    MadeForDatabase& operator=(const MadeForDatabase&) = delete;

    void Folders(std::vector<std::filesystem::path> folders) { folders_ = std::move(folders); }
    // Makes the SQLite file, and holds the names of those SQLite will make
    // beside it that are not there yet.
    void MakeFile(const std::filesystem::path& file);
    void Keep();

private:
    struct Made {
        std::filesystem::path file;
        interruption::PendingFile pending;
    };
    // Whether `make` made the file, now pending.
    bool Hold(const std::filesystem::path& file, const std::function<bool()>& make);

    bool kept_ = false;
    std::vector<std::unique_ptr<Made>> files_;
    std::vector<std::filesystem::path> folders_;
};

// Opens the database a connection text names to create the schema on it;
// a SQLite file and its folder are created first, and kept (or, when the
// open fails, removed) by made.
data::ConnectionPtr OpenForSchema(const std::string& connectionText, MadeForDatabase& made);
// The same, keeping what it made once the database is open.
data::ConnectionPtr OpenForSchema(const std::string& connectionText);

// Creates the schema on the database a connection text names (for SQLite,
// the file and its folder are created, and removed again when the schema
// cannot be created whole).
int InitialiseDatabase(const std::string& connectionText);

// Opens the sqlite3 shell on a SQLite database with the system's collations
// and functions loaded (the orlansqlite extension beside this program), to
// run the SQL given or to read statements as the shell does, and answers
// whether it ran to its end; other databases are refused (UsageError). A
// stop is passed on to the shell, which is waited for and told of; the
// shell never outlives this program. Only Ctrl-C at the terminal the shell
// reads its statements from is the shell's alone.
int OpenDatabaseShell(const std::string& connectionText, const std::optional<std::string>& sql);

}  // namespace orlan::host
