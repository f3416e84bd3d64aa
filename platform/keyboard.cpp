/*
 * Hands the wait for a key to the platform's backend.
 */
#include "platform/keyboard.h"

#include "platform/backend/backend.h"

int getch() { return platform::backend().read_key(); }
