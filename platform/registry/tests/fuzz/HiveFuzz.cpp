// Registry hive files as users and installers write them: a text that reads
// is written and reads back to the same text.
#include "HiveFormat.h"
#include "orlan/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlan::registry;
    const ParsedHive parsed = ParseHive(orlan::fuzz::TextOf(data, size), Hive::LocalMachine);
    orlan::fuzz::Require(static_cast<bool>(parsed.root) != !parsed.error.empty(), "a hive either reads or says why not");
    if (!parsed.root) return 0;
    const std::string written = FormatHive(*parsed.root, Hive::LocalMachine);
    const ParsedHive again = ParseHive(written, Hive::LocalMachine);
    orlan::fuzz::Require(again.root != nullptr, "a written hive reads");
    orlan::fuzz::Require(FormatHive(*again.root, Hive::LocalMachine) == written, "a hive reads back as it was written");
    return 0;
}
