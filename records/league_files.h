// Making and removing the files of a league the user adds, so that a run
// killed at any moment leaves a consistent state: every league listed in the
// catalogue has its two files, and the files of an unfinished creation or
// removal are finished or removed at the next start.
//
// Each change first writes a note of what it is about to do (DATA/LAJIT.KES,
// "LUO" or "POISTA", a tab and the file name) and removes the note when it
// is done. A creation writes the team file and the match list before the
// catalogue line, a removal takes the catalogue line away before the files:
// the catalogue line is the moment a change takes place.
#pragma once

#include <cstddef>

#include "records/catalogue.h"
#include "records/data_folder.h"

enum class Lajimuutos {
    tehty,
    nimi_ei_kelpaa,           // a name the catalogue would not take back
    tiedostot_ei_kirjoitettu, // the league's files could not be written
    luettelo_ei_kirjoitettu,  // the catalogue could not be written
};

// Makes the league: its team file with the header values, an empty match
// list, and its line in the folder's catalogue, in its luettelo too. A name the
// catalogue would not take back (empty, too long, a control character) is
// refused. Anything but tehty: nothing was made.
Lajimuutos LUO_LAJI(Kansio& kansio, const Laji& laji, const Otsikkoarvot& arvot);

// Removes the added league kansio.luettelo.lisatyt[indeksi]: its catalogue line, then
// its two files, unless another league or a catalogue line names the same
// files (jaettu then tells so, and the files stay). Anything but tehty:
// nothing was removed.
Lajimuutos POISTA_LISATTY_LAJI(Kansio& kansio, std::size_t indeksi, bool& jaettu);

// At start-up, once the catalogue is read: finishes or undoes a change that
// a killed run left unfinished.
void SAATA_LAJIMUUTOS_LOPPUUN(const Kansio& kansio);
