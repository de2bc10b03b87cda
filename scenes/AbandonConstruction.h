// A character joins the live-object list as soon as its base is built. When its own
// constructor then fails (a picture that cannot be loaded), it must leave the list again before
// the failure is thrown on, or the list would keep a pointer to freed memory.
#pragma once

class CCharacter;

// Takes the character out of the live-object list and marks it dead, so its destruction by the
// failing constructor is a sanctioned one.
void AbandonConstruction(CCharacter* character);
