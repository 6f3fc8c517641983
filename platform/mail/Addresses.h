#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orlan::mail {

// One entry of an address field: what the caller wrote (trimmed) and the
// address alone, as the envelope takes it.
struct AddressEntry {
    std::string written;
    std::string displayName;  // without quotes; empty when none was given
    std::string address;
};

// Splits a field at "," and ";" outside quotes and angle brackets; empty
// entries are skipped. An entry is "address" or "name <address>". Raises
// RuntimeError (Failure::BadMessage) naming the field for an entry with no
// address, an address with spaces or brackets, or an unclosed quote or bracket.
std::vector<AddressEntry> ParseAddressList(std::string_view field, std::string_view fieldName);

// The entries as a header's value: as written, a name with characters beyond
// ASCII as an encoded word, folded after each comma.
std::string AddressHeaderValue(const std::vector<AddressEntry>& entries);

}  // namespace orlan::mail
