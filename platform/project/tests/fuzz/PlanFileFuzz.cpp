// Plan files, as the planning application and users leave them: a file that
// reads is written, and what is written reads and is written again as the
// same document (alike as XML: an empty element may be written either way).
#include <pugixml.hpp>

#include <sstream>

#include "orlan/fuzz/FuzzTarget.h"
#include "xml/PlanXml.h"

namespace {

std::string AsXml(const std::string& text) {
    pugi::xml_document document;
    orlan::fuzz::Require(document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments |
                                                                             pugi::parse_pi | pugi::parse_declaration),
                         "a written plan is XML");
    std::ostringstream printed;
    document.save(printed, "", pugi::format_raw);
    return printed.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlan::project;
    model::PlanData plan;
    if (!orlan::fuzz::Refusable([&] { plan = xml::ReadPlanXml(std::string(orlan::fuzz::TextOf(data, size)), "fuzz.xml"); }))
        return 0;
    xml::AssignFileUids(plan);
    const std::string written = xml::WritePlanXml(plan);
    model::PlanData again = xml::ReadPlanXml(written, "written.xml");
    xml::AssignFileUids(again);
    orlan::fuzz::Require(AsXml(xml::WritePlanXml(again)) == AsXml(written), "a written plan reads back as it was written");
    return 0;
}
