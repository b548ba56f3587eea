#pragma once
// The program keeps its texts as UTF-8 std::string; Qt's widgets and painters take QString.
#include <QString>
#include <string>

namespace corvanta {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
// Upper case by Qt's rules (not ASCII only), back as UTF-8.
inline std::string upperText(const std::string& s) { return q(s).toUpper().toStdString(); }

}  // namespace corvanta
