#include "printing/report_source.h"

#include "printing/report_error.h"

namespace corvanta::printing {

ReportSource::ReportSource(std::shared_ptr<Recordset> rows, std::vector<GroupLevel> levels)
    : rows_(std::move(rows)), levels_(std::move(levels)) {}

ReportSource::ReportSource(std::unique_ptr<Recordset> rows, std::vector<GroupLevel> levels)
    : rows_(std::move(rows)), levels_(std::move(levels)) {}

ReportSource ReportSource::borrowed(Recordset& rows, std::vector<GroupLevel> levels) {
    return ReportSource(std::shared_ptr<Recordset>(&rows, [](Recordset*) {}), std::move(levels));
}

int SourceSnapshot::column(const QString& name) const { return names_.indexOf(name.toUpper()); }

namespace {

// Group keys compare as the grouping query did: equal values, or Null with Null.
bool sameKey(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return isTrue(eq(a, b));
}

}  // namespace

SourceSnapshot SourceSnapshot::read(const ReportSource& source, const QStringList& fields) {
    SourceSnapshot snap;
    snap.levels_ = source.levels();
    Recordset* rs = source.recordset();
    if (!rs) {
        snap.groupBegin_.resize(snap.levels_.size());
        snap.groupEnd_.resize(snap.levels_.size());
        return snap;
    }

    QStringList wanted = fields;
    for (const auto& level : snap.levels_) wanted += level.keys;
    std::vector<int> index;
    for (const QString& f : wanted) {
        const QString upper = f.toUpper();
        if (upper.isEmpty() || snap.names_.contains(upper)) continue;
        const int i = rs->fieldIndex(f.toStdString());
        if (i < 0)
            throw ReportError(reporterr::DataFieldNotFound, QStringLiteral("DataField '%1' not found").arg(f));
        snap.names_ << upper;
        index.push_back(i);
    }

    if (rs->recordCount() > 0) {
        rs->moveFirst();
        snap.cells_.reserve(static_cast<size_t>(rs->recordCount()) * index.size());
        while (!rs->eof()) {
            for (int i : index) snap.cells_.push_back(rs->value(i));
            ++snap.rowCount_;
            rs->moveNext();
        }
        rs->moveFirst();
    }

    // Group ranges: a row starts a group at a level when a key of that level or of an outer one changes.
    const int n = snap.rowCount_;
    const size_t levels = snap.levels_.size();
    snap.groupBegin_.assign(levels, std::vector<int>(static_cast<size_t>(n)));
    snap.groupEnd_.assign(levels, std::vector<int>(static_cast<size_t>(n)));
    std::vector<std::vector<int>> keyCols(levels);
    for (size_t l = 0; l < levels; ++l)
        for (const QString& k : snap.levels_[l].keys) keyCols[l].push_back(snap.column(k));
    std::vector<bool> starts(static_cast<size_t>(n));
    for (size_t l = 0; l < levels; ++l) {
        for (int r = 0; r < n; ++r) {
            bool start = r == 0;
            for (size_t outer = 0; outer <= l && !start; ++outer)
                for (int c : keyCols[outer])
                    if (c >= 0 && !sameKey(snap.at(r, c), snap.at(r - 1, c))) { start = true; break; }
            starts[static_cast<size_t>(r)] = start;
            snap.groupBegin_[l][static_cast<size_t>(r)] = start ? r : snap.groupBegin_[l][static_cast<size_t>(r - 1)];
        }
        int end = n;
        for (int r = n - 1; r >= 0; --r) {
            snap.groupEnd_[l][static_cast<size_t>(r)] = end;
            if (starts[static_cast<size_t>(r)]) end = r;
        }
    }
    return snap;
}

}  // namespace corvanta::printing
