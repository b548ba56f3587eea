#pragma once
// The length limit of a multi-line text box, which Qt gives only to one-line boxes (maxLength).
// What is typed, pasted or dropped past the limit is cut at the box with a beep, as a one-line
// box with a maxLength does, so the box always shows what will be stored.
class QPlainTextEdit;
class QString;

namespace corvanta {

// Limits `box` to `maxLength` characters of its stored text. A line break counts as two: the
// program stores the box's text with carriage return and line feed line ends. Call it before the
// box is filled.
void limitTextLength(QPlainTextEdit& box, int maxLength);

// The length of a box's text once stored: each line break counted as two.
int storedTextLength(const QString& boxText);

}  // namespace corvanta
