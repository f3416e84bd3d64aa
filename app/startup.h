// Start-up and shut-down.
#pragma once

// Data folder, league files, settings file, active league.
void ALKU_TOIMENPITEET();
// Settings file, graphics off, the goodbye line.
void LOPPU_TOIMENPITEET();
