#pragma once
// The allocation report's county and lines that the SELPA infant-funding calculation derives (A-13 to A-20,
// B-1 to B-16 but B-5, C-1 to C-17): line, caption and the result columns that show them. The operated
// DIS units are full-time equivalents of their own (not a mean of the periods): a line of the operated
// column alone.
#include <vector>

namespace corvanta::printing {

struct InfantResultLine {
    const char* line;
    const char* caption;
    const char* field;    // "Allocated" column (or the line's only value); empty for an operated figure alone
    const char* opField;  // "Operated" column; empty when the line has none
};

inline const std::vector<InfantResultLine>& infantAllocationResultLines() {
    static const std::vector<InfantResultLine> lines{
        {"", "Actual County", "Actual_County", ""},
        {"A-13", "SDC (1 Aide) Severe: (P-1 + P-2 Allocated) / 2 vs. (P-1 + P-2 Operated) / 2", "P1P2AllocSDC1Se", "P1P2AllocSDC1SeOp"},
        {"A-14", "SDC (2 Aides) Severe: (P-1 + P-2 Allocated) / 2 vs. (P-1 + P-2 Operated) / 2", "P1P2AllocSDC2Se", "P1P2AllocSDC2SeOp"},
        {"A-15", "SDC (1 Aide) Non-Severe: (P-1 + P-2 Allocated) / 2 vs. (P-1 + P-2 Operated) / 2", "P1P2AllocSDC1NSe", "P1P2AllocSDC1NSeOp"},
        {"A-16", "SDC (2 Aides) Non-Severe: (P-1 + P-2 Allocated) / 2 vs. (P-1 + P-2 Operated) / 2", "P1P2AllocSDC2Nse", "P1P2AllocSDC2NseOp"},
        {"A-17", "Resource Specialist: (P-1 + P-2 Allocated) / 2 vs. (P-1 + P-2 Operated) / 2", "P1P2AllocResSplt", "P1P2AllocResSpltOp"},
        {"A-18", "DIS: (P-1 + P-2 Allocated) / 2", "P1P2AllocDIS", ""},
        {"A-19", "DIS Operated: Certificated + Classified FTE x (B-12 / B-10)", "", "P1P2AllocDISOp"},
        {"A-20", "Total Units (A-13 through A-19)", "P1P2TotalAlloc", "P1P2TotalOp"},
        {"B-1", "SDC COLA", "COLASDC", ""},
        {"B-2", "RSP COLA", "COLARSP", ""},
        {"B-3", "DIS COLA", "COLADIS", ""},
        {"B-4", "Aides COLA", "COLAAides", ""},
        {"B-6", "SDC Base Rate (B-1 + B-5)", "CYSDCrate", ""},
        {"B-7", "Prior Year RSP Base Rate", "RSPrate", ""},
        {"B-8", "RSP Base Rate (B-2 + B-7)", "CYRSPrate", ""},
        {"B-9", "Prior Year DIS Base Rate", "DISrate", ""},
        {"B-10", "DIS Base Rate (B-3 + B-9)", "CYDISrate", ""},
        {"B-11", "Prior Year Aide Rate", "AideRate", ""},
        {"B-12", "Aide Rate, One Aide (B-4 + B-11)", "CY1AideRate", ""},
        {"B-13", "Aide Rate, Two Aides (B-12 x 2)", "CY2AideRate", ""},
        {"B-14", "Severe Staffing Ratio", "SSR", ""},
        {"B-15", "Non-Severe SDC Staffing Ratio", "NSSSR", ""},
        {"B-16", "Severe SDC Staffing Ratio", "SSSR", ""},
        {"C-1", "SDC (1 Aide) Severe Units x SDC Base Rate", "C1", ""},
        {"C-2", "SDC (2 Aides) Severe Units x SDC Base Rate", "C2", ""},
        {"C-3", "SDC Severe Base Entitlement (C-1 + C-2)", "C3", ""},
        {"C-4", "SDC Severe Aide Entitlement", "C4", ""},
        {"C-5", "TOTAL SDC Severe Entitlement (C-3 + C-4)", "C5", ""},
        {"C-6", "SDC (1 Aide) Non-Severe Units x SDC Base Rate", "C6", ""},
        {"C-7", "SDC (2 Aides) Non-Severe Units x SDC Base Rate", "C7", ""},
        {"C-8", "SDC Non-Severe Base Entitlement (C-6 + C-7)", "C8", ""},
        {"C-9", "SDC Non-Severe Aide Entitlement", "C9", ""},
        {"C-10", "TOTAL SDC Non-Severe Entitlement (C-8 + C-9)", "C10", ""},
        {"C-11", "Resource Specialist Units x RSP Base Rate", "C11", ""},
        {"C-12", "Resource Specialist Aide Entitlement", "C12", ""},
        {"C-13", "TOTAL Resource Specialist Entitlement (C-11 + C-12)", "C13", ""},
        {"C-14", "DIS Units x DIS Base Rate", "C14", ""},
        {"C-15", "TOTAL DIS Entitlement", "C15", ""},
        {"C-16", "Entitlement Adjustment", "C16", ""},
        {"C-17", "TOTAL Infant Program Entitlement (C-5 + C-10 + C-13 + C-15)", "C17", ""},
    };
    return lines;
}

}  // namespace corvanta::printing
