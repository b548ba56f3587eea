#pragma once
// The length limits of text boxes. A multi-line box gets the limit Qt gives only to one-line boxes
// (maxLength): what is typed, pasted or dropped past the limit is cut at the box with a beep, as a
// one-line box with a maxLength does, so the box always shows what will be stored. A one-line box
// whose text is stored in a text column takes what the column declares, so that no box stores a
// text the certified or ASCII file cannot carry.
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QString;

namespace corvanta {

// Limits `box` to `maxLength` characters of its stored text. A line break counts as two: the
// program stores the box's text with carriage return and line feed line ends. Call it before the
// box is filled.
void limitTextLength(QPlainTextEdit& box, int maxLength);

// The length of a box's text once stored: each line break counted as two.
int storedTextLength(const QString& boxText);

// The declared width of a text column of the program database ("TEXT(50)": 50); 0 for a column
// that declares none (a memo) or that the database does not have.
int columnTextWidth(const std::string& table, const std::string& column);

// Limits a one-line box to the declared width of the text column its text is stored in; what is
// typed or pasted past it is cut with a beep. A column that declares none leaves the box as it is.
void limitToColumn(QLineEdit& box, const std::string& table, const std::string& column);

// Puts a stored text into a limited box whole: a text longer than the limit (stored by an earlier
// version) raises the limit to its own length, so that nothing is cut unseen and the box takes no
// more than it then holds. The check of the save tells the user to shorten it (textOverColumn).
void setTextWhole(QLineEdit& box, const QString& text);

// The column's width when the box's text is longer than the column limitToColumn gave it; 0 when
// it fits or the box has no column.
int textOverColumn(const QLineEdit& box);

}  // namespace corvanta
