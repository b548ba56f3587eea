#include "db/upgrade/table_changes.h"

namespace corvanta::db {

const std::vector<TableChange>& tableChanges() {
    static const std::vector<TableChange> changes{
        // The county-program worksheet names its residence name columns as its source rows do.
        {1, TableChange::RenamedColumn, "ADAAttCoeCHCsSe", "RES_COUNTY_NAME", "resCountyname", {}},
        {1, TableChange::RenamedColumn, "ADAAttCoeCHCsSe", "RES_SCHOOL_DISTRICT_NAME", "resSchoolDistname", {}},
    };
    return changes;
}

}  // namespace corvanta::db
