// A validation engine for the edit-check tests: it answers the rows of the table TEST_ERROR_ROWS
// of the database it is given, in their stored order, as its error rows. The table code "FAIL"
// raises an error, "NONE" answers no recordset.
#include <cstring>

#include "engines/interface/database.h"
#include "engines/interface/engine_interface.h"
#include "engines/interface/vb_error.h"

namespace {

using namespace corvanta;

class Scripted final : public clsValidate {
public:
    std::string ConnectionString() const override { return conn_; }
    void setConnectionString(const std::string& v) override { conn_ = v; }
    std::string PYConnectionString() const override { return {}; }
    void setPYConnectionString(const std::string&) override {}
    std::unique_ptr<Recordset> Validate(std::string& table, Recordset&, Params*) override {
        if (table == "FAIL") throw VbError(vberr::TypeMismatch, "Type mismatch");
        if (table == "NONE") return nullptr;
        auto db = Database::openConnectString(conn_, OpenMode::ReadOnly);
        auto stored = db->query("SELECT * FROM TEST_ERROR_ROWS ORDER BY rowid");
        std::vector<FieldInfo> fields = stored->fields();
        for (auto& f : fields) f.table.clear();  // a recordset of its own, like the real engine's
        auto rows = std::make_unique<Recordset>(fields, std::string());
        for (stored->moveFirst(); !stored->eof(); stored->moveNext()) {
            rows->addNew();
            for (int i = 0; i < stored->fieldCount(); ++i) rows->setValue(i, stored->value(i));
        }
        return rows;
    }

private:
    std::string conn_;
};

}  // namespace

CORVANTA_ENGINE_EXPORT void* corvanta_create_object(const char* className, int version) {
    if (version != corvanta::kEngineInterfaceVersion || std::strcmp(className, "clsValidate") != 0) return nullptr;
    return static_cast<corvanta::clsValidate*>(new Scripted());
}
