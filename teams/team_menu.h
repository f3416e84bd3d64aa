// The team menu.
#pragma once

void JOUKKUE_VALIKKO();
