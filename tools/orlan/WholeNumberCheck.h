#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <string>

namespace orlan::host {

// A whole-number option whose value must fit T: CLI11 would take a number
// beyond a 64-bit option's range as the range's end without a word
// (9223372036854775808 as 9223372036854775807); this refuses it, naming the
// value as it was given.
template <typename T>
CLI::Validator WholeNumberOf(const std::string& kind = "whole number") {
    const std::string range = std::to_string(std::numeric_limits<T>::min()) + " to " +
                              std::to_string(std::numeric_limits<T>::max());
    return CLI::Validator(
        [kind, range](std::string& input) -> std::string {
            T value{};
            const char* end = input.data() + input.size();
            const auto [stop, fault] = std::from_chars(input.data(), end, value);
            if (fault == std::errc() && stop == end) return {};
            return input + " is no " + kind + " (" + range + ")";
        },
        "", "WholeNumberOf");
}

}  // namespace orlan::host
