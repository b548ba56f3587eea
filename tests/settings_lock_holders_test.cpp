// The system's list of held locks as the settings lock is judged by it: the device it names a file
// by (its file system's, from the file's mount, never stat's: on btrfs that is a subvolume's), and
// the lines of the list that name a holder of one file.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/lock_holders.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

namespace settings_lock_holders_test {

using corvanta::DeviceNumber;

// A machine whose home is a btrfs file system (device 0:44), one user's home a subvolume of it
// mounted on its own: stat gives each subvolume a device of its own (0:45, 0:46), which neither
// this list nor the list of held locks prints.
constexpr char kMountinfo[] =
    "26 32 0:24 / /proc rw,relatime - proc proc rw\n"
    "32 2 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n"
    "51 32 0:44 / /home rw,relatime shared:1 - btrfs /dev/loop0 rw,space_cache=v2,subvolid=5,subvol=/\n"
    "52 51 0:44 /@home/casey /home/casey rw,relatime shared:1 master:2 - btrfs /dev/loop0 rw,subvolid=257,subvol=/@home/casey\n"
    "60 32 0:31 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
    "61 32 259:65537 / /srv/my\\040files rw - ext4 /dev/nvme0n1p1 rw\n"
    "70 32 garbage / /broken rw - ext4 /dev/sdz rw\n";

TEST(MountDevice, IsTheDeviceOfTheFileSystemTheMountShows) {
    const struct {
        const char* name;
        std::uint64_t mount;
        std::optional<DeviceNumber> device;
    } cases[] = {
        {"the top of a btrfs file system", 51, DeviceNumber{0, 44}},
        {"a btrfs subvolume mounted on its own: the file system's device", 52, DeviceNumber{0, 44}},
        {"the root's disk", 32, DeviceNumber{254, 0}},
        {"a wide minor number, under a name with a space", 61, DeviceNumber{259, 65537}},
        {"a mount no line names (6 is no 60 or 61)", 6, std::nullopt},
        {"a line whose device cannot be read", 70, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DeviceNumber> device = corvanta::mountDevice(kMountinfo, c.mount);
        ASSERT_EQ(device.has_value(), c.device.has_value());
        if (device) {
            EXPECT_EQ(device->major, c.device->major);
            EXPECT_EQ(device->minor, c.device->minor);
        }
    }
}

// As /proc/locks prints them: the device in hexadecimal, the inode in decimal.
constexpr char kLocks[] =
    "1: POSIX  ADVISORY  WRITE 4242 fe:00:1234 0 EOF\n"
    "1: -> POSIX  ADVISORY  WRITE 4343 fe:00:1234 0 EOF\n"
    "2: OFDLCK ADVISORY  WRITE -1 fe:00:1234 0 EOF\n"
    "3: FLOCK  ADVISORY  READ 4444 00:2c:257 0 EOF\n"
    "4: FLOCK  ADVISORY  WRITE 4545 00:1f:1234 0 EOF\n"
    "5: POSIX  ADVISORY  READ 4646 fe:00:12345 1073741826 1073742335\n"
    "6: LEASE  ACTIVE    READ 4747 fe:00:1234 0 EOF\n"
    "7: POSIX  ADVISORY  WRITE 4848 <none>:0 0 EOF\n"
    "8: FLOCK  ADVISORY  WRITE 4949 103:05:99 0 EOF\n"
    "9: POSIX  ADVISORY  READ 5050 fe:00:777 1073741824 1073741824\n"
    "10: POSIX  ADVISORY  WRITE 5050 fe:00:777 1073741826 1073742335\n";

TEST(HoldersInList, AreTheHoldersOfThatInodeOnThatDeviceAlone) {
    const struct {
        const char* name;
        DeviceNumber device;
        unsigned long inode;
        std::vector<long> holders;
    } cases[] = {
        // A waiter holds nothing; an open file description's lock names no process; another file
        // system's file of the same inode number, and an inode whose number begins as this one's,
        // are other files.
        {"a file held by a POSIX lock, an open file description's and a lease", {254, 0}, 1234, {4242, -1, 4747}},
        {"a file on btrfs, by the file system's device", {0, 44}, 257, {4444}},
        {"the file of the same inode number on another file system", {0, 31}, 1234, {4545}},
        {"a device of three hexadecimal digits", {259, 5}, 99, {4949}},
        {"a file no line names", {254, 0}, 999, {}},
        {"a file of which one process holds two byte ranges, as SQLite does: one holder", {254, 0}, 777, {5050}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(corvanta::holdersInList(kLocks, c.device, c.inode), c.holders);
    }
}

// The real file's own case: a lock a child holds on a file of the test's folder, and of /dev/shm
// (another file system, where there is one), is found in the system's list under the device the
// file's mount names.
TEST(LockHoldersListed, NamesTheHolderOfARealFile) {
    const corvanta::testing::TempDir dir;
    std::vector<std::string> files{dir.file("held")};
    if (::access("/dev/shm", W_OK) == 0) files.push_back("/dev/shm/corvanta-lock-holders-" + std::to_string(::getpid()));
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(corvanta::testing::writeText(path, "4242\n"));
        int ready[2], release[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(release), 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(path.c_str(), O_RDWR);
            struct flock all {};
            all.l_type = F_WRLCK;
            all.l_whence = SEEK_SET;
            char c = 'y';
            if (fd < 0 || ::fcntl(fd, F_SETLK, &all) != 0 || ::write(ready[1], &c, 1) != 1) ::_exit(1);
            (void)!::read(release[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the child did not take the lock";
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(corvanta::lockHoldersListed(path, st), std::vector<long>{holder});
        EXPECT_EQ(corvanta::lockHolding(path, st).held, corvanta::LockHeld::Yes);
        ::close(release[1]);
        ::close(ready[0]);
        ::waitpid(holder, nullptr, 0);
        EXPECT_EQ(corvanta::lockHoldersListed(path, st), std::vector<long>{});
        EXPECT_EQ(corvanta::lockHolding(path, st).held, corvanta::LockHeld::No);
        ::unlink(path.c_str());
    }
}

}  // namespace settings_lock_holders_test
