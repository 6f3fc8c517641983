#include "CommonKit/CommonKit.h"

#include <memory>

#include "CommonKit/clsDataAccessViaSP.h"

namespace CommonKit {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("CommonKit");
    return component;
}

void InstallStatementExecutor() {
    OrlanShared::SetStatementExecutorFactory([] { return std::make_unique<clsDataAccessViaSP>(); });
}

namespace {
// Loading CommonKit makes its executor available to every component.
const bool kInstalled = (InstallStatementExecutor(), true);
}  // namespace

}  // namespace CommonKit
