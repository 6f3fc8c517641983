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
    // Names longer than most, otherwise spelt, and names alike in their first words.
    const std::string longName(70, 'x');
    index.Add(longName + "Tail", 4);
    index.Add("RateLockedDateTimeA", 5);
    index.Add("RateLockedDateTimeB", 6);
    EXPECT_EQ(index.Find(std::string(70, 'X') + "TAIL"), 4u);
    EXPECT_EQ(index.Find("ratelockeddatetimeb"), 6u);
    EXPECT_EQ(index.Find("RateLockedDateTime"), std::nullopt);
}

}  // namespace
}  // namespace orlan::data
