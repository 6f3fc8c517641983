// The sample firm's own files (the biller's logo) go where its builder says,
// or beside its SQLite file: never into a folder every user of the machine
// shares, where another user's file of the name would stop the build.
#include <gtest/gtest.h>

#include <filesystem>

#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"

namespace orlan::sample {
namespace {

TEST(SampleFirmFiles, AFirmOfNoFileOfItsOwnWritesNoLogoIntoTheTemporaryFolder) {
    const testkit::TemporaryFolder temporary("orlan-sample-files");
    const testkit::TestDatabase db;  // in memory, or on the server
    {
        const testkit::ScopedEnvironment shared("TMPDIR", temporary.Path().string());
        BuildSampleFirm(*db.Connection());
    }
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
    data::Recordset biller;
    biller.Open("SELECT bildInvoiceLogoFileName, bildCustomerQuoteOrderLogoFileName FROM BillerDetails", db.Connection());
    ASSERT_FALSE(biller.IsEOF());
    EXPECT_TRUE(biller.Fields(0L).Value().IsNull()) << "the biller names no logo that is not there";
    EXPECT_TRUE(biller.Fields(1L).Value().IsNull());
}

}  // namespace
}  // namespace orlan::sample
