// Plan files, as the planning application and users leave them: a file that
// reads is written, and what is written reads and is written again the same.
#include "orlan/fuzz/FuzzTarget.h"
#include "xml/PlanXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlan::project;
    model::PlanData plan;
    if (!orlan::fuzz::Refusable([&] { plan = xml::ReadPlanXml(std::string(orlan::fuzz::TextOf(data, size)), "fuzz.xml"); }))
        return 0;
    xml::AssignFileUids(plan);
    const std::string written = xml::WritePlanXml(plan);
    model::PlanData again = xml::ReadPlanXml(written, "written.xml");
    xml::AssignFileUids(again);
    orlan::fuzz::Require(xml::WritePlanXml(again) == written, "a written plan reads back as it was written");
    return 0;
}
