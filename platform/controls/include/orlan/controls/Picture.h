#pragma once

#include <string>

namespace orlan::controls {

// An icon picture: named by the file it comes from and its index there.
// Nothing is drawn, so a picture is only an identity that image lists keep.
struct Picture {
    std::string location;
    int index = 0;
    bool operator==(const Picture&) const = default;
};

}  // namespace orlan::controls
