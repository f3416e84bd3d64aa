// Start-up and shut-down, and the settings file.
#pragma once

#include <filesystem>

// Opens the folder (the start folder, where the program was started) as
// KANSIO, then the data folder, missing league files, settings file, active
// league. False when another Ravelo runs in this folder: it has said so and
// left every file alone, and the program ends.
bool ALKU_TOIMENPITEET(const std::filesystem::path& kansio = ".");
// Settings file, graphics off, the goodbye line.
void LOPPU_TOIMENPITEET();
