#pragma once

namespace Bootrunner {

// Runs one statement and passes over any error it raises, as the
// launcher's routines do: they decide only on explicit tests.
template <typename Statement>
void PassOver(Statement&& statement) noexcept {
    try {
        statement();
    } catch (...) {
        // passed over
    }
}

}  // namespace Bootrunner
