// qellea_builder <schemaDir> <dataDir> <outPath>: builds the program database (the build makes the
// program's template with it) from the schema files and the reference rows.
// qellea_builder --install <template> <database>: copies the template to the database's name only
// when nothing stands there, so that the database a user works in is never replaced.
// Exit code 0 on success, 1 with the reason on stderr otherwise.
#include <iostream>
#include <string>

#include "db/builder/schema_builder.h"

int main(int argc, char** argv) {
    std::string error;
    if (argc == 4 && std::string(argv[1]) == "--install") {
        bool installed = false;
        if (!corvanta::db::installDatabase(argv[2], argv[3], &installed, &error)) {
            std::cerr << "qellea_builder: " << error << '\n';
            return 1;
        }
        if (installed) std::cout << "Made " << argv[3] << " from the program's template\n";
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: qellea_builder <schemaDir> <dataDir> <outPath>\n"
                     "       qellea_builder --install <template> <database>\n";
        return 1;
    }
    if (!corvanta::db::buildDatabase(argv[1], argv[2], argv[3], &error)) {
        std::cerr << "qellea_builder: " << error << '\n';
        return 1;
    }
    return 0;
}
