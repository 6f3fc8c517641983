#include "ThreadState.h"

namespace orlan::data {
namespace {

// Nothing to destroy, so it still reads as the thread's other state goes.
thread_local bool gone = false;

}  // namespace

bool ThreadStateGone() { return gone; }

void MarkThreadStateGone() { gone = true; }

}  // namespace orlan::data
