// Property bag files, as forms keep their controls' settings: a file that
// reads is written and reads back to the same text, and every entry reads
// as each kind a control asks for, or is refused as no value of that kind.
#include "orlan/controls/PropertyBag.h"
#include "orlan/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orlan::controls::PropertyBag;
    PropertyBag bag;
    if (!orlan::fuzz::Refusable([&] { bag = PropertyBag::FromText(orlan::fuzz::TextOf(data, size)); })) return 0;
    const std::string written = bag.ToText();
    orlan::fuzz::Require(PropertyBag::FromText(written).ToText() == written, "a property bag reads back as it was written");
    for (const PropertyBag::Entry& entry : bag.Entries()) {
        orlan::fuzz::Refusable([&] { bag.ReadBoolean(entry.name, false); });
        orlan::fuzz::Refusable([&] { bag.ReadInteger(entry.name, 0); });
        orlan::fuzz::Refusable([&] { bag.ReadLong(entry.name, 0); });
        orlan::fuzz::Refusable([&] { bag.ReadString(entry.name, ""); });
        orlan::fuzz::Refusable([&] { bag.ReadFont(entry.name, {}); });
    }
    return 0;
}
