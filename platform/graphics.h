// Graphics: the 640x480 16-colour screen with the drawing operations the
// program uses, under their familiar names. Coordinates are screen pixels;
// colours are palette indices 0 to 15; text positions are the top-left
// corner of the text.
#pragma once

// Graphics requests.
inline constexpr int DETECT = 0;
inline constexpr int VGA = 9;
inline constexpr int VGAHI = 2;

// Fonts.
inline constexpr int DEFAULT_FONT = 0; // the 8x8 bitmap font
inline constexpr int TRIPLEX_FONT = 1;
inline constexpr int SMALL_FONT = 2;
inline constexpr int SANS_SERIF_FONT = 3;
inline constexpr int GOTHIC_FONT = 4;

// Text directions; text is always drawn horizontally.
inline constexpr int HORIZ_DIR = 0;
inline constexpr int VERT_DIR = 1;

// Fill patterns; every fill is solid.
inline constexpr int EMPTY_FILL = 0;
inline constexpr int SOLID_FILL = 1;

// Opens the screen (the window, on a real display): every pixel colour 0,
// the standard palette, drawing colour 15, fill solid 15, pen at (0, 0),
// text style 8x8 font size 1. The path is where the DOS library looked for
// its driver files; ours needs none.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void closegraph();

// Colour register `colour` gets the components, 0 to 63 each.
void setrgbpalette(int colour, int red, int green, int blue);
// Pixels of colour 0 show in the look of `colour`.
void setbkcolor(int colour);

void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);

// A polygon of `numpoints` corners (x, y pairs), filled in the fill colour
// and outlined in the drawing colour: every pixel on its edges and corners
// belongs to it.
void fillpoly(int numpoints, const int* polypoints);
// A one-pixel line in the drawing colour, both ends included.
void line(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, int colour);

void settextstyle(int font, int direction, int charsize);
// Text in the drawing colour at (x, y); the pen does not move.
void outtextxy(int x, int y, const char* textstring);
// Text at the pen position; the pen moves on by the text's width.
void outtext(const char* textstring);
// How far outtext would move the pen over the text, in the text style in
// force.
int textwidth(const char* textstring);

// From now on coordinates are relative to (left, top), and with clip not 0
// nothing is drawn outside the rectangle (corners included). The pen goes to
// the viewport's corner. setviewport(0, 0, 639, 479, 1) is the whole screen.
void setviewport(int left, int top, int right, int bottom, int clip);

// Not in the DOS library: from now on a text whose top (its y on the screen)
// lies in the rows top to bottom is drawn clipped to the rectangle (corners
// included) as well as to the viewport, so that no text of an area can run
// over what lies around it; texts elsewhere are drawn as before. A rectangle
// with left > right clips no text, as after initgraph.
void settextclip(int left, int top, int right, int bottom);

void moveto(int x, int y);
int getx();
int gety();
