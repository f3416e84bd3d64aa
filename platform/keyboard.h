// Keyboard: one key without echo.
#pragma once

// Waits for one key and returns its code page 437 byte: Enter 13,
// Backspace 8, Escape 27, Tab 9. Keys with no CP437 byte, function keys and
// cursor keys are passed over.
int getch();
