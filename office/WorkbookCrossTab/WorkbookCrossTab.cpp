#include "WorkbookCrossTab/WorkbookCrossTab.h"

namespace WorkbookCrossTab {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component{"WorkbookCrossTab"};
    return component;
}

int& LiveHandlerCount() {
    thread_local int count = 0;
    return count;
}

}  // namespace WorkbookCrossTab
