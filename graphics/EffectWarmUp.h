// The effects of play drawn once, with nothing to show, while a stage is built.
#pragma once

// Draws each kind of effect of play - the player's shots, an explosion, a hit spark and a
// missile trail - once under exactly the states and texture it is drawn with, but with all
// its corners at one point: no pixel and no depth changes. The renderer prepares its code for
// those states now, behind the loading picture, instead of in the frame the effect first
// shows. The render states and world transform it sets are put back; every drawing sets its
// own vertex format and texture. Does nothing without a device or inside a begun scene.
void WarmUpEffects();
