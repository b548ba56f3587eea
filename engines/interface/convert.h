#pragma once
// The old conversion functions and the one text form of values.
#include <string>
#include <string_view>

#include "engines/interface/value.h"

namespace corvanta {

// Conversions raise VbError: 94 for Null, 13 for a text that is not a number, 6 out of range.
double CDbl(const Value& v);
int32_t CLng(const Value& v);   // half to even
int16_t CInt(const Value& v);   // half to even
Currency CCur(const Value& v);
Decimal CDec(const Value& v);
bool CBool(const Value& v);
Date CDate(const Value& v);
std::string CStr(const Value& v);  // error 94 for Null

// The one text form of values used by certification keys, files and messages: CStr, with Null and
// Empty giving "". Fixed United States form: "." decimal point, no grouping, 15 significant digits
// for Double, "True"/"False", dates "M/D/YYYY" with " h:mm:ss AM" when the time is not midnight.
std::string textOf(const Value& v);
std::string doubleText(double d);
std::string dateText(Date d);

// The old Val: the number at the start of a text (blanks ignored, "&H" and "&O" prefixes), 0 if none.
double Val(std::string_view text);

// ASCII letter case, as the database's names compare (other bytes unchanged).
std::string upperAscii(std::string_view s);
char lowerAscii(char c);
// A text that reads wholly as a number (blanks around it allowed), as conversions accept it.
bool parseNumber(std::string_view text, double& out);
bool IsNumeric(const Value& v);

// Nz: the value, or the replacement when it is Null (Empty when no replacement is given).
Value Nz(const Value& v, const Value& replacement = Value());

// The old Round: half to even at `places` (0..22) decimal places; Null stays Null.
// Decimal rounds exactly; Double is scaled by 10^places, rounded, and scaled back.
Value Round(const Value& v, int places = 0);
// Rounding of the calculations: adds the Double 1E-11 by the old addition, then Round.
Value RoundHalfUp(const Value& v, int places);
// Int and Fix of the old program: toward minus infinity / toward zero, keeping the type.
Value Int(const Value& v);
Value Fix(const Value& v);

// Half-to-even rounding of a double to an integer (the rule of CLng and CInt).
double roundHalfEven(double d);

}  // namespace corvanta
