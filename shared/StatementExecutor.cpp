#include "OrlanShared/StatementExecutor.h"

#include <mutex>

namespace OrlanShared {
namespace {

struct Installed {
    std::mutex mutex;
    StatementExecutorFactory factory;
};

Installed& Factory() {
    static Installed installed;
    return installed;
}

}  // namespace

void SetStatementExecutorFactory(StatementExecutorFactory factory) {
    std::lock_guard lock(Factory().mutex);
    Factory().factory = std::move(factory);
}

std::unique_ptr<StatementExecutor> CreateStatementExecutor() {
    StatementExecutorFactory factory;
    {
        std::lock_guard lock(Factory().mutex);
        factory = Factory().factory;
    }
    return factory ? factory() : nullptr;
}

}  // namespace OrlanShared
