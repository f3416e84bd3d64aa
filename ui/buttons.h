// Bevelled buttons, the three fixed screen areas and the chevron arrow.
#pragma once

#include <cstdint>

// The four corners of the quadrilateral being drawn.
extern int monikulmio[8];

// One solid quadrilateral through monikulmio, fill and outline in colour vari.
void NELIKULMIO(int vari, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// One button: top-left (x, y), tila 0 up or 1 pressed, face korkeus high and
// leveys wide; the label at (texti_alkaa_x, texti_alkaa_y), or centred when
// keskitys is 1. Leaves drawing colour 7, fill solid 3, small font size 5.
void PIIRRA_NAPPULA(int x, int y, int tila, int korkeus, int leveys, const char* texti,
                    int texti_alkaa_x, int texti_alkaa_y, int keskitys);
// True when the last mouse read (HIIRI) found the pointer on the button at
// (x, y): its face's width and height from its corner, all edges included.
bool OSOITIN_NAPILLA(int x, int y, int leveys, int korkeus);
// A chevron in the drawing colour: alas_vai_ylos 0 down, 1 up.
void PIIRRA_NUOLI(int x, int y, int alas_vai_ylos);
// Clear the work area, the info line and the league panel to colour 4; each
// leaves drawing colour 2 and fill solid 4. TYHJENNA puts the pen at (40, 67).
void TYHJENNA();
void TYHJENNA_INFO();
// How many times the info line has been cleared: a message that still
// stands is the one drawn after the count it had.
unsigned long INFORIVIN_TYHJENNYKSET();
// The work area from row yla to its bottom, all its width, the same way:
// what a screen drew from that row down. The pen stays where it was.
void TYHJENNA_ALKAEN(int yla);
// From now on every text whose top lies in the work area's rows is drawn
// clipped to the work area, button labels included: a long name or a wide
// figure never runs over the frame, where no clearing would reach it. Texts
// of the info line and the panels below it are not affected.
void RAJAA_TEKSTIT_TYOALUEESEEN();
// A message on the info line: the line cleared, the text at (40, 422) in
// colour 2 and the small font at size 5, where it stays until something
// clears the line.
void INFORIVI(const char* viesti);
void TYHJENNA_ISO_INFO();
