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

}  // namespace corvanta::db
