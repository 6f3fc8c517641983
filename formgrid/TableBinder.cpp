#include "TableBinder/TableBinder.h"

namespace TableBinder {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("TableBinder");
    return component;
}

}  // namespace TableBinder
