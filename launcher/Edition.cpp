#include "Bootrunner/Edition.h"

#ifndef ORLAN_LAUNCHER_EDITION
#define ORLAN_LAUNCHER_EDITION Production
#endif

namespace Bootrunner {
namespace {

// The shipped editions use "Prod" and "Demo" in the key; the others take
// their profile suffix there too.
constexpr Edition kEditions[] = {
    {Environment::Production, "PRODUCTION", "Prod", "Prod"},
    {Environment::Development, "DEVELOPMENT", "Dev", "Dev"},
    {Environment::Demonstration, "DEMONSTRATION", "Demo", "Demo"},
    {Environment::Test, "TEST", "Test", "Test"},
    {Environment::Pilot, "PILOT", "Pilot", "Pilot"},
};

}  // namespace

const Edition& EditionOf(Environment environment) {
    for (const Edition& edition : kEditions)
        if (edition.environment == environment) return edition;
    return kEditions[0];
}

const Edition& BuildEdition() { return EditionOf(Environment::ORLAN_LAUNCHER_EDITION); }

}  // namespace Bootrunner
