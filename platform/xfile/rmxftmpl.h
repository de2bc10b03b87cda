// The standard X-file templates as one registrable block (a text X file that
// holds only template definitions).
#pragma once

#include "win/wintypes.h"

extern const char D3DRM_XTEMPLATES[];
extern const DWORD D3DRM_XTEMPLATE_BYTES;
