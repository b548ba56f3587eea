#include "core/engine_loader.h"

#include <dlfcn.h>

#include <cctype>

#include <filesystem>
#include <map>
#include <mutex>

namespace corvanta {

namespace {

// Libraries stay loaded for the life of the program: engine objects and the recordsets they
// answer run code that lives in them. A library is looked for and its entry point found once, at
// its first load; a library without the entry point is not kept, so a later call says so again.
struct LoadedEngine {
    void* handle;
    CreateObjectFn entry;
};
std::map<std::string, LoadedEngine> engineLibraries;
std::mutex engineLibrariesGuard;

CreateObjectFn engineEntry(const std::string& path, std::string& error) {
    std::lock_guard<std::mutex> lock(engineLibrariesGuard);
    if (auto it = engineLibraries.find(path); it != engineLibraries.end()) return it->second.entry;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "the library " + path + " does not exist";
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        error = "the library " + path + " cannot be loaded: " + (e ? e : "unknown error");
        return nullptr;
    }
    auto entry = reinterpret_cast<CreateObjectFn>(dlsym(handle, kEngineEntryPoint));
    if (!entry) {
        error = "the library " + path + " is not an engine of this program";
        return nullptr;
    }
    engineLibraries.emplace(path, LoadedEngine{handle, entry});
    return entry;
}

}  // namespace

void closeEngineConnections() {
    std::lock_guard<std::mutex> lock(engineLibrariesGuard);
    for (const auto& [path, engine] : engineLibraries)
        if (auto close = reinterpret_cast<CloseConnectionsFn>(dlsym(engine.handle, kEngineCloseEntryPoint))) close();
}

EngineLoader::EngineLoader(std::string programDir) : dir_(std::move(programDir)) {}

std::string EngineLoader::libraryName(const std::string& progId, const std::string& className) {
    const auto dot = progId.find('.');
    if (dot == std::string::npos || dot == 0 || progId.substr(dot + 1) != className) return {};
    const std::string name = progId.substr(0, dot);
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return {};
    return name;
}

void* EngineLoader::create(const std::string& progId, const std::string& className, std::string* whyNot) const {
    auto fail = [&](const std::string& why) -> void* {
        if (whyNot) *whyNot = why;
        return nullptr;
    };
    // The engine made last on this thread, asked for again (the batch makes one per row): its
    // library stays loaded, so its entry point is still good.
    struct LastEntry {
        std::string dir, progId, className;
        CreateObjectFn entry = nullptr;
    };
    thread_local LastEntry last;
    if (last.entry && last.progId == progId && last.className == className && last.dir == dir_)
        if (void* object = last.entry(className.c_str(), kEngineInterfaceVersion)) return object;
    const std::string name = libraryName(progId, className);
    if (name.empty()) return fail("\"" + progId + "\" is not a program identifier of the form Name." + className);
    const std::string path = dir_ + "/lib" + name + ".so";
    std::string error;
    const CreateObjectFn entry = engineEntry(path, error);
    if (!entry) return fail(error);
    void* object = entry(className.c_str(), kEngineInterfaceVersion);
    if (!object) return fail("the library " + path + " has no " + className + " for this version of the program");
    last = {dir_, progId, className, entry};
    return object;
}

std::unique_ptr<clsCalculate> EngineLoader::createCalculate(const std::string& progId, std::string* whyNot) const {
    return std::unique_ptr<clsCalculate>(static_cast<clsCalculate*>(create(progId, "clsCalculate", whyNot)));
}

std::unique_ptr<clsValidate> EngineLoader::createValidate(const std::string& progId, std::string* whyNot) const {
    return std::unique_ptr<clsValidate>(static_cast<clsValidate*>(create(progId, "clsValidate", whyNot)));
}

}  // namespace corvanta
