/*
 * Drives a list view through its public calls and compares item order, error numbers and edit
 * events, with one check of a data object's file format at the end. Each test builds its own list,
 * and the helpers reduce it to what can be compared: the item texts in their current order, or the
 * number of the error a call raised.
 */
#include <gtest/gtest.h>

#include <functional>

#include "orlan/controls/DataObject.h"
#include "orlan/controls/ListView.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::controls {
namespace {

std::vector<std::string> Texts(const ListView& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Items()) texts.push_back(item.text);
    return texts;
}

// Gives 0 when the call raises nothing, so a missing error shows up as a mismatch. Exceptions
// other than RuntimeError pass through and fail the test.
long ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

TEST(ListView, KeepsItemsInOrderAndSortsByTheSortColumnsText) {
    ListView list;
    list.AddItem("/f/b.txt", "b.txt").SubItem(1, "10 KB");
    list.AddItem("/f/A.txt", "A.txt").SubItem(1, "2 KB");
    list.AddItem("/f/c.txt", "c.txt");
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"b.txt", "A.txt", "c.txt"}));
    EXPECT_EQ(ErrorOf([&] { list.AddItem("/f/A.txt", "again"); }), kErrorKeyNotUnique);

    list.Sorted(true);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"A.txt", "b.txt", "c.txt"}));
    list.SortKey(1);  // by the size text, as text: "" < "10 KB" < "2 KB"
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"c.txt", "b.txt", "A.txt"}));
    // The new order takes effect at once: "2 KB", "10 KB", "" puts A.txt first and c.txt last.
    list.SortOrder(lvwDescending);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"A.txt", "b.txt", "c.txt"}));
    list.SortKey(0);
    // An item added while sorting is on goes to its sorted place, here the front, not the end.
    list.AddItem("/f/d.txt", "d.txt");
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"d.txt", "c.txt", "b.txt", "A.txt"}));
}

TEST(ListView, IconsNeedABoundImageListHoldingTheKey) {
    ListView list;
    ImageList large;
    // Add hands back the stored image, so the tag set here is the one Item finds below.
    large.Add("xtxt", Picture{"shell32.dll", 0}).tag = "open|||";
    EXPECT_EQ(ErrorOf([&] { large.Add("xtxt", Picture{}); }), kErrorKeyNotUnique);
    ListItem& item = list.AddItem("/f/a.txt", "a.txt");
    // Two different errors: no image list is bound yet, and further down one is bound but lacks
    // the key.
    EXPECT_EQ(ErrorOf([&] { list.SetIcon(item, "xtxt"); }), kErrorImageListNotInitialised);
    list.Icons = &large;
    EXPECT_EQ(ErrorOf([&] { list.SetIcon(item, "xdoc"); }), kErrorElementNotFound);
    list.SetIcon(item, "xtxt");
    EXPECT_EQ(item.icon, "xtxt");
    EXPECT_EQ(large.Item("xtxt").tag, "open|||");
}

TEST(ListView, ColumnsTakeFractionsOfTheWidthAndPointsFindRows) {
    ListView list;
    list.Width = 1000;
    EXPECT_EQ(list.AddColumn("Name", 0.25).width, 250);
    list.AddItem("a", "a");
    list.AddItem("b", "b");
    // One and a half row heights down lies in the second row; two and a half would be a third row,
    // which does not exist.
    EXPECT_EQ(list.HitTest(10, ListView::kRowHeight * 1.5)->key, "b");
    EXPECT_EQ(list.HitTest(10, ListView::kRowHeight * 2.5), nullptr);
    // The right edge is outside: x equal to the Width of 1000 hits nothing.
    EXPECT_EQ(list.HitTest(1000, 10), nullptr);
}

TEST(ListView, LabelEditingRaisesItsEventsAndHonoursCancel) {
    ListView list;
    list.AddItem("/f/a.txt", "a.txt").selected = true;
    int starts = 0;
    // Captured by reference, so the same handler first refuses an edit and later lets one start.
    bool cancelStart = true;
    list.BeforeLabelEdit = [&](bool& cancel) {
        ++starts;
        cancel = cancelStart;
    };
    EXPECT_FALSE(list.StartLabelEdit());
    EXPECT_FALSE(list.IsEditing());
    cancelStart = false;
    list.LabelEdit = lvwManual;
    EXPECT_FALSE(list.ClickSelectedItem());  // manual mode: a click does not start it
    EXPECT_TRUE(list.StartLabelEdit());
    // The refused start and the successful one; the click in manual mode did not raise the event.
    EXPECT_EQ(starts, 2);

    bool cancelEnd = true;
    list.AfterLabelEdit = [&](bool& cancel, const std::string&) { cancel = cancelEnd; };
    EXPECT_FALSE(list.EndLabelEdit("b.txt"));
    EXPECT_EQ(list.Items()[0].text, "a.txt");
    list.LabelEdit = lvwAutomatic;
    // A cancelled end must not block the next edit, or this click could not start one.
    EXPECT_TRUE(list.ClickSelectedItem());
    cancelEnd = false;
    EXPECT_TRUE(list.EndLabelEdit("b.txt"));
    EXPECT_EQ(list.Items()[0].text, "b.txt");
    EXPECT_FALSE(list.EndLabelEdit("c.txt"));  // no edit under way
}

TEST(DataObject, AFileListBringsItsFormat) {
    DataObject data;
    EXPECT_FALSE(data.GetFormat(vbCFFiles));
    data.SetFiles({"/a", "/b"});
    EXPECT_TRUE(data.GetFormat(vbCFFiles));
    EXPECT_EQ(data.Files().size(), 2u);
}

}  // namespace
}  // namespace orlan::controls
