#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput;
// libFuzzer drives it in the fuzz build, the replay driver in the test suite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace orlan::fuzz {

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Runs a parse: a RuntimeError is the parser refusing the input, which is
// what it should do with bad input; any other exception is a fault and goes
// on to the fuzzer. Answers whether the parse went through.
bool Refusable(const std::function<void()>& parse);

// A property every input must keep (a text that reads must read back the
// same after it is written): a broken one aborts, naming it, so that the
// fuzzer keeps the input.
void Require(bool kept, std::string_view property);

// A file of this process's own holding the bytes, for parsers that read
// files; rewritten at each call, removed when the process ends.
std::filesystem::path InputFile(std::string_view bytes, std::string_view extension);

// An empty folder of this process's own, apart from the input file, for
// what a target lets the code under test make or open; removed when the
// process ends.
const std::filesystem::path& ScratchFolder();

}  // namespace orlan::fuzz
