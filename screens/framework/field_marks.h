#pragma once
// The short marks the page tables give their fields, shared by the pages that use them: which column
// of a two-column page a field belongs to (elementary, high school), whether it is shown or
// disabled, and the grade spans of the district attendance pages.
namespace corvanta::screens::field_marks {

inline constexpr const char* E = "elem";
inline constexpr const char* H = "high";
inline constexpr const char* XE = "disabled;elem";
inline constexpr const char* XH = "disabled;high";
inline constexpr const char* SE = "shown;elem";
inline constexpr const char* SH = "shown;high";

inline constexpr const char* E8 = "K;O;T;3;4;5;6;7;8";
inline constexpr const char* H4 = "9;A;B;C";
inline constexpr const char* OFF = "disabled";

}  // namespace corvanta::screens::field_marks
