// The language the player's locale asks for.
#pragma once

// Whether the locale's language is Japanese: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty names it, as in "ja_JP.UTF-8" or "ja".
bool PlatformLocaleIsJapanese();
