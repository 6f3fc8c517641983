#include <gtest/gtest.h>

#include <string>

#include "orlan/data/NameIndex.h"

namespace orlan::data {
namespace {

TEST(NameIndex, FindsEveryNameAsSpeltOrOtherwiseAndTheFirstOfTwoAlike) {
    NameIndex index;
    // Enough names that the index grows several times while they are added.
    for (std::size_t i = 0; i < 200; ++i) index.Add("Column" + std::to_string(i), i);
    index.Add("column7", 500);  // alike but for case: the first added is found otherwise spelt
    index.Add("Column8", 501);  // the same name again: the first stays
    for (std::size_t i = 0; i < 200; ++i) {
        EXPECT_EQ(index.Find("Column" + std::to_string(i)), i);
        EXPECT_EQ(index.Find("COLUMN" + std::to_string(i)), i);
    }
    EXPECT_EQ(index.Find("column7"), 500u);
    EXPECT_EQ(index.Find("cOLUMN7"), 7u);
    EXPECT_EQ(index.Find("Column8"), 8u);
    EXPECT_EQ(index.Find("Column200"), std::nullopt);
    EXPECT_EQ(index.Find(""), std::nullopt);
    index.Clear();
    EXPECT_EQ(index.Find("Column1"), std::nullopt);
    index.Add("Ärger", 3);
    EXPECT_EQ(index.Find("ÄRGER"), 3u);
}

}  // namespace
}  // namespace orlan::data
