// The league catalogue and the league menu.
#pragma once

void LAJI_VALIKKO();
