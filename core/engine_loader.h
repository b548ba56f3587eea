#pragma once
// Creating an engine object from its program identifier: "Name.clsCalculate" or
// "Name.clsValidate" names the library lib<Name>.so in the program folder, and no other folder.
// A name outside [A-Za-z0-9_]+, a missing library, a library without the engine entry point or
// one that answers no object for this interface version counts as "not present": null, never a crash.
#include <memory>
#include <string>

#include "engines/interface/engine_interface.h"

namespace corvanta {

class EngineLoader {
public:
    explicit EngineLoader(std::string programDir);

    std::unique_ptr<clsCalculate> createCalculate(const std::string& progId, std::string* whyNot = nullptr) const;
    std::unique_ptr<clsValidate> createValidate(const std::string& progId, std::string* whyNot = nullptr) const;

    // The library name of "Name.<className>", or "" when the identifier is not of that form.
    static std::string libraryName(const std::string& progId, const std::string& className);

private:
    void* create(const std::string& progId, const std::string& className, std::string* whyNot) const;
    std::string dir_;
};

// Closes the connections that every engine library loaded so far keeps on the calling thread.
void closeEngineConnections();

}  // namespace corvanta
