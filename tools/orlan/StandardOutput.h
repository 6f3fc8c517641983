#pragma once

#include <exception>
#include <filesystem>
#include <ostream>

namespace orlan::host {

// The start of every run: std::cout writes through stdout as before, and
// the reason of a write that fails is kept for the end of the run.
void KeepStandardOutputFailures();

// The end of every run: what the command printed on standard output must
// have reached its file, pipe or terminal, its buffers flushed and the
// stream closed. A stream that could not take it all (a full disk,
// /dev/full) is told on standard error with the reason and makes the exit
// code kExitFailed. Standard error that could not be written turns a
// success into kExitFailed, with nothing told. Answers the exit code the
// program ends with.
int EndOfOutput(int exitCode);

// A failure thrown by a write to standard output that could not be done (as
// fmt's print throws one): true, its reason kept for EndOfOutput to tell,
// when it is one; false for any other.
bool TakenAsOutputFailure(const std::exception& failure);

// Where a command tells what it wrote into a file (`out`, std::cout): on
// standard error (`err`) when the file is standard output itself
// (--out /dev/stdout into a pipe), so that the pipe gets the file's bytes
// alone. Asked before the file is written.
std::ostream& ToldBeside(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace orlan::host
