#include <fmt/core.h>

#include <iostream>

#include "../AttachmentsCommand.h"
#include "DemoSteps.h"

namespace orlan::host::demo {

void ListAttachments(DemoContext& demo) {
    fmt::print("Attachments (dates in the user's short date form, as the browser shows them)\n");
    ShowAttachments(demo.outputFolder.string(), std::cout);
}

}  // namespace orlan::host::demo
