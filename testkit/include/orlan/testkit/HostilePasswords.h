#pragma once

#include <string>
#include <vector>

namespace orlan::testkit {

// Passwords an attacker or an unlucky user would pick, each holding
// kLeakMarker after its special characters: wherever the marker shows in
// what a program printed, logged or stored, a part of a password got out.
inline constexpr const char* kLeakMarker = "LEAK";
const std::vector<std::string>& HostilePasswords();

// Connection texts written by hand, in every form the data layer reads, whose
// password values hold the marker.
const std::vector<std::string>& TextsWithHostilePasswords();

// Whether the text holds the marker.
bool Leaks(const std::string& text);

}  // namespace orlan::testkit
