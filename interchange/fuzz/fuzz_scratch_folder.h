#pragma once
// A fuzz target's own folder for its copy of the demo database and its inputs:
// <temporary folder>/corvanta-<name>-<process id>, removed when the run ends by itself. A run that
// stops on a finding ends through libFuzzer's _Exit or abort, past every exit handler: tools/fuzz.sh
// then removes the folder by the process id it started.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace corvanta::fuzzing {

// Once per process, from the harness's set-up.
inline std::string scratchFolder(const char* name) {
    static const std::string folder = std::filesystem::temp_directory_path().string() + "/corvanta-" + name + "-" +
                                      std::to_string(getpid());
    // A folder of an earlier process of the same id is stale.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder;
}

}  // namespace corvanta::fuzzing
