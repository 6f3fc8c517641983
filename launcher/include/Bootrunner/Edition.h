#pragma once

namespace Bootrunner {

// The editions the launcher is built as; each build is made for one.
enum class Environment { Production, Development, Demonstration, Test, Pilot };

struct Edition {
    Environment environment;
    const char* word;           // shown in the launcher's messages
    const char* profileSuffix;  // ends the host profile's name
    const char* keyPart;        // ends the product registry key
};

const Edition& EditionOf(Environment environment);

// The edition this program was built as (the build setting
// ORLAN_LAUNCHER_EDITION; production unless the build says otherwise).
const Edition& BuildEdition();

}  // namespace Bootrunner
