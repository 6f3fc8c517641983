#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "orlan/data/Connection.h"
#include "orlan/value/Date.h"

namespace orlan::sample {

// How big a sample firm to build. The demo uses the defaults; tests and
// benchmarks scale them.
struct SampleFirmSize {
    int employees = 12;
    int customers = 8;
    int projects = 16;
    int quotes = 10;
    int weeksOfHistory = 8;
};

// The first day of the firm's history: the Monday of the week its weeks of
// history before today go back to. Its calendar's oldest period not yet
// closed is the one holding that day.
Date SampleHistoryStart(const SampleFirmSize& size = {});

// The first day of the firm's financial calendar: whole financial years from
// the one holding the second period before the history's. Its employees are
// employed, and their first rates run, from that day.
Date SampleCalendarStart(const SampleFirmSize& size = {});

// The days the firm (of the defaults' size) can be built as of, its plans
// included: the planning application's calendars and pay rates hold the
// days from 1 January 1984 to 31 December 2049, and the firm's calendar and
// first rates begin at SampleCalendarStart, its leave and change of work
// calendar lie four months ahead. From 29 October 1984 to 31 August 2049.
Date SampleEarliestToday();
Date SampleLatestToday();

// Called as the firm is built: the section, and how far it has got.
using SampleProgress = std::function<void(const std::string& section, long done, long total)>;

// Fills an empty database (schema loaded) with the sample firm. Its files
// (the biller's logo) go in filesFolder; with none given, beside the
// database's SQLite file, and a firm on a database of no file of its own (a
// server's, one in memory) prints without a logo: a folder every user shares
// would be one user's file for the others.
void BuildSampleFirm(data::Connection& connection, const SampleFirmSize& size = {},
                     const SampleProgress& progress = {}, const std::filesystem::path& filesFolder = {});

}  // namespace orlan::sample
