// Keyboard line entry: the one way the user types text.
#pragma once

// The text typed with LUE, or the team picked with the team picker: the
// characters followed by zero bytes.
extern char merkkijono[1000];

// Reads keys until Enter, echoing accepted ones in the 8x8 font at the pen
// position, and leaves the text in merkkijono in capitals. The caller sets
// the pen and, if it wishes, the drawing colour. Leaves the small font size
// 5 and the pen where the next character would have gone. Returns the row
// of the last character kept (a long text wraps onto rows below), or the
// row it started on when none was kept.
int LUE();
