#include "support/test_environment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvanta::testing {

namespace {

namespace fs = std::filesystem;

const char kHomeVariable[] = "CORVANTA_TEST_HOME";
pid_t maker = 0;

void removeTheHome() {
    if (::getpid() != maker) return;  // a forked child that ends through exit() leaves it to its parent
    const char* home = std::getenv(kHomeVariable);
    std::error_code ignored;
    if (home) fs::remove_all(home, ignored);
}

// The fontconfig file the process would read without ours: the one named to it, or the system's.
std::string systemFontConfig() {
    if (const char* named = std::getenv("FONTCONFIG_FILE"); named && *named) return named;
    if (const char* path = std::getenv("FONTCONFIG_PATH"); path && *path) return std::string(path) + "/fonts.conf";
    return "/etc/fonts/fonts.conf";
}

// A request whose first family is one of the generic sans-serif names (Qt's default "Sans Serif"
// among them) is answered with the tests' family before the system's rules run; any other request
// (Liberation Sans of the reports, a family a test names) goes as the system's rules take it.
std::string fontConfigText(const std::string& system) {
    std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const char* generic : {"Sans Serif", "sans-serif", "sans"})
        text += std::string("  <match target=\"pattern\">\n    <test qual=\"first\" name=\"family\"><string>") + generic +
                "</string></test>\n    <edit name=\"family\" mode=\"prepend_first\" binding=\"strong\"><string>" +
                kTestFontFamily + "</string></edit>\n  </match>\n";
    text += "  <include ignore_missing=\"yes\">" + system + "</include>\n</fontconfig>\n";
    return text;
}

}  // namespace

void useTheTestsOwnEnvironment() {
    if (std::getenv(kHomeVariable)) return;  // started again by the test program: its folder stands
    const char* tmpdir = std::getenv("TMPDIR");
    const fs::path temp = tmpdir && *tmpdir ? tmpdir : "/tmp";
    std::string pattern = (temp / "corvanta-test-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror(("The tests cannot make a home of their own under " + temp.string()).c_str());
        std::exit(1);
    }
    const fs::path home = pattern;
    ::setenv(kHomeVariable, home.c_str(), 1);
    maker = ::getpid();
    std::atexit(removeTheHome);

    const struct {
        const char* variable;
        fs::path folder;
    } folders[] = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home / ".config"},
        {"XDG_CACHE_HOME", home / ".cache"},
        {"XDG_DATA_HOME", home / ".local/share"},
    };
    for (const auto& f : folders) {
        fs::create_directories(f.folder);
        ::setenv(f.variable, f.folder.c_str(), 1);
    }

    const fs::path fonts = home / "fonts.conf";
    std::ofstream(fonts) << fontConfigText(systemFontConfig());
    ::setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
}

}  // namespace corvanta::testing
