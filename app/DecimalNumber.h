// Numbers written in the program's own text files and on its command line:
// decimal digits only (no sign, no space), up to a maximum.
#pragma once

#include <string>

// False, leaving value unspecified, for anything else or a number above maximum.
bool ParseDecimal(const std::string& text, unsigned long maximum, unsigned long& value);
