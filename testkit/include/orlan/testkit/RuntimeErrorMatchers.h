#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "orlan/value/RuntimeError.h"

namespace orlan::testkit {

// Runs the action and checks that it raised a RuntimeError with the number.
::testing::AssertionResult RaisesError(const std::function<void()>& action, long expectedNumber);

}  // namespace orlan::testkit

// EXPECT_RAISES(CLng(Variant::Null()), 94)
#define EXPECT_RAISES(statement, number) \
    EXPECT_TRUE(::orlan::testkit::RaisesError([&] { (void)(statement); }, number))
