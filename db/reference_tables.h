#pragma once
// The tables the state publishes: the LEA directory, the form catalogue, the state parameters and
// preloads, the column catalogue, the engine configuration, the correction reasons, the SELPA
// actuals and the NPS and LCI directories. Get Latest writes only these, and a new version of the
// program adds to an older database the rows of these that it ships and the database lacks.
// Anything else (form tables, results, status rows, contacts, notes, export records) is the local
// agency's own.
namespace corvanta::db {

inline constexpr const char* kReferenceTables[] = {
    "QEL_LEAS",  "KVR_TOLV_FORMS", "Param",       "Preload",      "TABLE_INFO",  "ComponentType", "ComponentConfiguration",
    "PY_CORRECTION_REASON", "LeaSelpaParamsActual", "NpsDirectory", "LciDirectory", "QELNPS", "QELNPA", "QELLCI",
};

// The tables whose rows come only with the program and that no screen, import or Get Latest
// writes: the counties a county office's taxes are disbursed to and received from (the only
// source of the tax-transfer form's county list) and the certification texts printed with each
// form group. A new version of the program adds to an older database the rows of these that it
// ships and the database lacks, as it does the reference tables', so that a table an older
// database lacked is not left empty.
inline constexpr const char* kProgramRowTables[] = {"taxcoe", "taxcoe1", "TOLV_FORM_GROUP_CERT"};

}  // namespace corvanta::db
