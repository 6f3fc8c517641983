#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The exchange between a program and a running host: the program connects
// to the document's socket, sends one line "VERB DOCUMENT" and reads one
// line back: "OK" with a value, "NO" (not this document), or "ERR" and a reason.
namespace orlan::access::detail {

inline constexpr std::string_view kBind = "BIND";
inline constexpr std::string_view kFocusFirstForm = "FOCUS";
inline constexpr std::string_view kQuit = "QUIT";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kNo = "NO";
inline constexpr std::string_view kError = "ERR";

// How long one side waits for the other's line.
inline constexpr long kExchangeMilliseconds = 2000;

// The socket of a document in the running-documents folder.
std::filesystem::path SocketPathFor(const std::string& normalisedDocument);

}  // namespace orlan::access::detail
