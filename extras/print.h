// Printer output: the status test that finds a ready printer on the ports,
// and the one procedure that sends a report file to it.
#pragma once

// The ports 0 to 4 in turn until one reports 144 (ready) or 200 (switched
// off): port + 1 for a ready printer, -1 for one switched off, -2 when no
// port gave either.
int TESTAA_PRINTTERI();

// How a file is printed.
inline constexpr int TAPA_TAULUKKO = 1; // a carriage return after each piece read
inline constexpr int TAPA_OTSIKKO = 2;  // the heading and two line ends first, one line end last
inline constexpr int TAPA_PELKKA = 3;   // the file's bytes alone

// Prints the file lahde as one print run on the printer that the status test
// finds. The text goes to the printer device in pieces of at most 199 bytes
// up to a line feed (a zero byte ends a piece's text), the carriage returns
// and line feeds of the variant to the printer's port. Its messages stand on
// the info line: "Tulostan..." while sending; a printer switched off or
// missing, a file that cannot be read or a job the printing system refused
// is told of there and stays. A job taken and printed clears the line; one
// the printing system goes on with is followed from the screens' polling
// loop (odotettaessa) until its fate is known: printed clears "Tulostan..."
// if it still stands, a failure says "Tulostus ei onnistunut: " and why, a
// job still waiting names its queue. otsikko is the heading of
// TAPA_OTSIKKO, sent as its exact bytes.
void TULOSTA_TIEDOSTO(const char* lahde, int tapa, const char* otsikko = "");
