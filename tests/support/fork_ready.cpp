#include "support/fork_ready.h"

#include <QThreadPool>

namespace corvanta::testing {

void readyToFork() { QThreadPool::globalInstance()->waitForDone(); }

}  // namespace corvanta::testing
