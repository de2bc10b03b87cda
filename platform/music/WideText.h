// UTF-16 file names back to the host's UTF-8.
#pragma once

#include <string>

#include "music/objbase.h"

// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(const WCHAR* wide);
