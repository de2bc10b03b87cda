// Stand-in for the opening film until the scenes work lands.
#pragma once

int OpeningStep();
