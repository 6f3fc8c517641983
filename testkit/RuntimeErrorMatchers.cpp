#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::testkit {

::testing::AssertionResult RaisesError(const std::function<void()>& action, long expectedNumber) {
    try {
        action();
    } catch (const RuntimeError& e) {
        if (e.Number() == expectedNumber) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "raised error " << e.Number() << " (" << e.Description() << "), expected " << expectedNumber;
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "threw " << e.what() << ", expected error " << expectedNumber;
    }
    return ::testing::AssertionFailure() << "raised nothing, expected error " << expectedNumber;
}

}  // namespace orlan::testkit
