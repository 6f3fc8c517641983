// Writes the grid work table's DDL into the schema script named on the
// command line, at build time, leaving a file of the same text untouched.
#include <fstream>
#include <iostream>
#include <sstream>

#include "orlan/schema/TimesheetEntryGrid.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " SCRIPT\n";
        return 2;
    }
    const std::string text = orlan::schema::grid::CreateTableStatement();
    std::ifstream existing(argv[1]);
    std::stringstream old;
    old << existing.rdbuf();
    if (existing && old.str() == text) return 0;
    std::ofstream out(argv[1], std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << argv[0] << ": cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
