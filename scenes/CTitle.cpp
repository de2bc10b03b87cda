#include "scenes/CTitle.h"

int TitleStep() { return 1; }
