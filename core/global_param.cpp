/*
 * Copies the context between instances and works out the file paths anew on each call, from the
 * fields and, for the regular database, the settings.
 */
#include "core/global_param.h"

#include "core/app_state.h"
#include "core/error_handler.h"

namespace corvanta {

void GlobalParam::CopyTo(GlobalParam& target) const {
    trap("clsGlobalParam", "CopyTo", [&] {
        const int32_t certKey = target.CertKey;
        const bool selpaAu = target.bSelpaAu;
        const bool differentSelpaLocation = target.bDifferentSelpaLocation;
        const int32_t auCountyId = target.AuCountyId;
        // Overwrites the whole target, so what it must keep is saved before and put back after; a
        // new field is copied unless treated likewise.
        target = *this;
        target.CertKey = certKey;
        target.bSelpaAu = selpaAu;
        target.bDifferentSelpaLocation = differentSelpaLocation;
        target.AuCountyId = auCountyId;
    });
}

std::string GlobalParam::MDBFile() const {
    std::string path;
    trap("clsGlobalParam", "MDBFile[Get]", [&] { path = ReconciliationMode ? ReconMDBFile() : RegMDBFile(); });
    return path;
}

std::string GlobalParam::RegMDBFile() const {
    std::string path;
    trap("clsGlobalParam", "RegMDBFile[Get]", [&] {
        path = readSetting("Database");
        // An empty setting counts as none.
        if (path.empty()) path = programFolder() + "/Data/QELLEA.db";
    });
    return path;
}

std::string GlobalParam::ReconMDBFile() const {
    std::string path;
    // BasePath is expected without a final slash: /srv/q gives /srv/q/Data/QELLEA_Recon.db.
    trap("clsGlobalParam", "ReconMDBFile[Get]", [&] { path = BasePath + "/Data/QELLEA_Recon.db"; });
    return path;
}

std::string GlobalParam::ExportPath() const {
    std::string path;
    trap("clsGlobalParam", "ExportPath[Get]", [&] { path = BasePath + "/Export/"; });
    return path;
}

}  // namespace corvanta
