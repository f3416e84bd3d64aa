// Start-up and shut-down, and the settings file.
#pragma once

// Data folder, missing league files, settings file, active league. False
// when another Ravelo runs in this folder: it has said so and left every
// file alone, and the program ends.
bool ALKU_TOIMENPITEET();
// Settings file, graphics off, the goodbye line.
void LOPPU_TOIMENPITEET();
