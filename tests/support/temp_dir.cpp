#include "support/temp_dir.h"

#include <sys/stat.h>

namespace corvanta::testing {

namespace {
QTemporaryDir madeFor(TempDir::Reach reach) {
    if (reach == TempDir::OwnerOnly) return QTemporaryDir();
    return QTemporaryDir(QStringLiteral("/tmp/corvanta-test-XXXXXX"));
}
}  // namespace

TempDir::TempDir(Reach reach) : dir_(madeFor(reach)) {
    dir_.setAutoRemove(true);
    if (reach == OtherUsers && dir_.isValid()) ::chmod(dir_.path().toLocal8Bit().constData(), 0755);
}

}  // namespace corvanta::testing
