// The help viewer.
#pragma once

void HELPPI();
