// The demo tells what the error log gained after each step: every row once,
// each line of its description, in the order the rows were written.
#include <gtest/gtest.h>

#include "../demo/ErrorLogStory.h"
#include "orlan/testkit/TestDatabase.h"

namespace orlan::host::demo {
namespace {

void Log(testkit::TestDatabase& db, const std::string& description) {
    db.Connection()->Execute("INSERT INTO OrlanErrorLog (ErrorPoint, ErrorDescription) VALUES ('COMCL013-002', ?)",
                             {Variant(description)});
}

std::string Told(DemoContext& demo) {
    ::testing::internal::CaptureStdout();
    TellNewErrorLogRows(demo);
    return ::testing::internal::GetCapturedStdout();
}

TEST(ErrorLogStory, EachRowIsToldOnceLineByLine) {
    testkit::TestDatabase db;
    DemoContext demo;
    demo.connection = db.Connection();
    EXPECT_EQ(Told(demo), "") << "an empty log tells nothing";

    Log(db, "COMCL013-002:- Line left out of the pro forma invoices.\r\nOrder item Q000001/4 names project \"\".");
    Log(db, "COMCL013-002:- Line left out of the pro forma invoices.\r\n\r\nOrder item Q000006/4 names project \"\".");
    EXPECT_EQ(Told(demo), "  error log: COMCL013-002:- Line left out of the pro forma invoices.\n"
                          "             Order item Q000001/4 names project \"\".\n"
                          "  error log: COMCL013-002:- Line left out of the pro forma invoices.\n"
                          "             Order item Q000006/4 names project \"\".\n");
    EXPECT_EQ(Told(demo), "") << "told already";
    Log(db, "COMCL025-002:- Error updating Project Plan run.");
    EXPECT_EQ(Told(demo), "  error log: COMCL025-002:- Error updating Project Plan run.\n") << "only what is new";
}

}  // namespace
}  // namespace orlan::host::demo
