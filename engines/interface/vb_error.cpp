#include "engines/interface/vb_error.h"

namespace corvanta {

// The descriptions are the old run time's own texts, shown by the central error handler.
void throwTypeMismatch() { throw VbError(vberr::TypeMismatch, "Type mismatch"); }
void throwOverflow() { throw VbError(vberr::Overflow, "Overflow"); }
void throwInvalidUseOfNull() { throw VbError(vberr::InvalidUseOfNull, "Invalid use of Null"); }
void throwDivisionByZero() { throw VbError(vberr::DivisionByZero, "Division by zero"); }
void throwInvalidProcedureCall() {
    throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument");
}

}  // namespace corvanta
