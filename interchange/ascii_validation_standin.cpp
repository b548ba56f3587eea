// Stand-in for the check of an ASCII table file until the check itself is merged: every file
// passes, and every child group the file holds is marked for the load.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "interchange/ascii_import_passes.h"

namespace corvanta::interchange {

bool validateAsciiFile(const QString& path, AsciiChildMarks& marks) {
    marks = AsciiChildMarks{};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QRegularExpression("\r\n|\n|\r"));
    if (lines.isEmpty()) return true;
    const QString form = lines.front().section(',', 0, 0).toUpper();
    int children = 0;
    for (int i = 1; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString rest = line.contains(',') ? line.section(',', 1) : line;
        if (rest == "End" && !lines[i + 1].isEmpty()) ++children;
    }
    if (form == "INFANTFUNDING") {
        marks.infantFundingAllocation = children >= 1;
        marks.infantFundingTransfer = children >= 2;
    }
    if (form == "ATTCSBGCOE") marks.attCsBgCoeAda = children >= 1;
    if (form == "ATTCOE") marks.aeCoe = children >= 1;
    return true;
}

}  // namespace corvanta::interchange
