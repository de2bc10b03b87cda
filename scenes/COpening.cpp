#include "scenes/COpening.h"

int OpeningStep() { return 1; }
