// The drawing order of the game's objects (CCharacter::m_priority): the
// live-object list draws the lower numbers first, the higher ones on top.
#pragma once

const int PRIORITY_DEFAULT = 0;    // objects that set none: the title's and the opening's
const int PRIORITY_SCENERY = 100;  // the running stage, which draws its scenery
const int PRIORITY_PLAYER = 1000;
const int PRIORITY_ENEMY = 1001;   // the enemies and the boss
const int PRIORITY_CLOUDS = 1500;  // stage 2's clouds
const int PRIORITY_HIT_SPARK = 2000;
const int PRIORITY_EXPLOSION = 2001;
const int PRIORITY_BULLETS = 3000;      // the bullets and the missile trails
const int PRIORITY_ITEM = 4000;         // the items destroyed enemies drop
const int PRIORITY_DISPLAY = 5000;      // the score and lives displays and the captions
const int PRIORITY_STOCK_ICONS = 5001;  // the missile stock's icons
const int PRIORITY_FADE = 10000;
const int PRIORITY_LOAD_METER = 100000;
