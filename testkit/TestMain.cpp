#include <gtest/gtest.h>

#include "orlan/testkit/TestDatabase.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    orlan::testkit::TestDatabase::DropServerDatabase();
    return result;
}
