// qellea_builder <schemaDir> <dataDir> <outPath>: builds the program database from the schema
// files and the reference rows. Exit code 0 on success, 1 with the reason on stderr otherwise.
#include <iostream>
#include <string>

#include "db/builder/schema_builder.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: qellea_builder <schemaDir> <dataDir> <outPath>\n";
        return 1;
    }
    std::string error;
    if (!corvanta::db::buildDatabase(argv[1], argv[2], argv[3], &error)) {
        std::cerr << "qellea_builder: " << error << '\n';
        return 1;
    }
    return 0;
}
