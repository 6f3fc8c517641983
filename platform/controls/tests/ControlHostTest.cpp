/*
 * Checks that the host gathers changed property names until they are cleared, and that a resize
 * calls back a control that can already read its new size.
 */
#include <gtest/gtest.h>

#include "orlan/controls/ControlHost.h"

namespace orlan::controls {
namespace {

TEST(ControlHost, KeepsEachChangedPropertyOnceUntilCleared) {
    ControlHost host;
    EXPECT_FALSE(host.Changed());
    host.PropertyChanged("Text");
    host.PropertyChanged("Locked");
    // Names match without regard to case, and the first spelling stays.
    host.PropertyChanged("TEXT");
    EXPECT_TRUE(host.Changed());
    EXPECT_EQ(host.ChangedProperties(), (std::vector<std::string>{"Text", "Locked"}));
    host.ClearChanged();
    EXPECT_FALSE(host.Changed());
}

TEST(ControlHost, ResizeStoresTheSizeBeforeTellingTheControl) {
    ControlHost host;
    EXPECT_EQ(host.ScaleWidth(), 4800);
    EXPECT_EQ(host.ScaleHeight(), 3600);
    std::vector<std::pair<double, double>> seen;
    host.OnResize([&] { seen.emplace_back(host.ScaleWidth(), host.ScaleHeight()); });
    host.Resize(2000, 1000);
    // A null callback detaches the control.
    host.OnResize(nullptr);
    host.Resize(10, 10);
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{2000, 1000}}));
}

}  // namespace
}  // namespace orlan::controls
