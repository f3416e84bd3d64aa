// The data folder DATA under the current directory, where every league
// keeps its files, and the making of empty data files.
#pragma once

#include <string>
#include <string_view>

// The data folder's DOS path.
inline constexpr const char* DATA_KANSIO = ".\\DATA";

// The DOS path of a file in the data folder: DATAPOLKU("ELITSER.JOU") is
// ".\DATA\ELITSER.JOU".
std::string DATAPOLKU(std::string_view tiedostonimi);

// The DOS path of the lock a running Ravelo holds, and ravelo-data while it
// writes, so that one program at a time changes a folder's files.
inline constexpr const char* LUKKOTIEDOSTO = ".\\DATA\\RVLO110.LCK";

// Creates the file empty, or empties it, as a whole new file. False when
// it could not be written.
bool LUO_TIEDOSTO(const char* luotava_tiedosto);
