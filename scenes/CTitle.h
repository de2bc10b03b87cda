// Stand-in for the title screen until the scenes work lands.
#pragma once

int TitleStep();
