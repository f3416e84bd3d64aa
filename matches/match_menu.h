// The match menu.
#pragma once

void OTTELU_VALIKKO();
