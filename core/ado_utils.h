#pragma once
// AdoUtils: owner of the program's one shared database connection (`gAdoUtils`) and of the
// connection string every caller passes on (`gConnectString`). The connection opens itself on
// first use and again after CloseConn, on the file ConnectString names.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/my_collection.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"

namespace corvanta {

// The database file in use (the global context's MDBFile); start-up points this at the context.
void setMdbFileSource(std::function<std::string()> source);
std::string currentMdbFile();

// Connection string of the database file of the most recently created AdoUtils.
std::string& gConnectString();

class AdoUtils {
public:
    AdoUtils();  // ConnectString from currentMdbFile(); sets gConnectString; opens nothing
    AdoUtils(const AdoUtils&) = delete;
    AdoUtils& operator=(const AdoUtils&) = delete;

    std::string ConnectString;

    // Points the instance at another file (empty: currentMdbFile(), handed back in the argument).
    void ResetMDBFile(std::string& mdbFileName);
    void ResetMDBFile(const std::string& mdbFileName = std::string());

    Database& Conn();                          // opens first when closed
    std::shared_ptr<Database> connection();    // the same, shared (for recordsets that keep it)
    void setConn(std::shared_ptr<Database> db);
    void OpenConn();
    void CloseConn();
    bool isOpen() const { return conn_ && conn_->isOpen(); }

    // A recordset opened on the shared connection the way getNewRecordSet's callers open it:
    // a snapshot of the rows whose changes are written as each row is updated or left.
    std::unique_ptr<Recordset> openRecordset(std::string_view sql, const std::vector<Value>& params = {});

    MyCollection getTables();
    MyCollection getFields(const std::string& tableName);
    MyCollection getPKFields(const std::string& tableName);
    // "NUMBER", "DATE", "STRING", "OTHER", or "NA" for an empty name.
    std::string getFieldDataType(const std::string& tableName, const std::string& fieldName);
    // The same for a field of an open recordset; "NA" when its value is Null.
    static std::string getFieldDataTypeNew(const FieldInfo& field, const Value& value);
    // The first column of the first row of "Select <fld> from <table> where <where>".
    Value Dlookup(const std::string& fld, const std::string& tableName, const std::string& whereClause,
                  const std::vector<Value>& params = {});

private:
    std::shared_ptr<Database> conn_;
};

// The program's one shared connection (`gAdoUtils`), created by start-up (createSharedConnection)
// and living until the program ends.
AdoUtils& gAdoUtils();
AdoUtils& createSharedConnection();
bool hasSharedConnection();
// Closes the engines' connections and then the shared one, after a last checkpoint: the database
// file alone then holds every change, with no log or shared-memory file beside it while no other
// connection is open. The shared connection opens again on its next use.
void closeDatabase();

// The type class of a declared field type, as getFieldDataType answers it.
std::string fieldTypeClass(FieldType type);

}  // namespace corvanta
