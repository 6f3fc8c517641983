// Report layout files, as report designers write them: each is read or
// refused with the file and line of its fault.
#include "orlan/fuzz/FuzzTarget.h"
#include "orlan/report/LayoutFile.h"
#include "orlan/report/ReportErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        orlan::report::ParseLayout(orlan::fuzz::TextOf(data, size), "fuzz.xml");
    } catch (const orlan::report::LayoutFileError& e) {
        orlan::fuzz::Require(e.FileName() == "fuzz.xml" && e.Line() >= 1, "a refusal names the file and a line");
    }
    return 0;
}
