// The standard X-file templates as one registrable block (a text X file that
// holds only template definitions).
#pragma once

#include "win/wintypes.h"

extern const char D3DRM_XTEMPLATES[];
extern const DWORD D3DRM_XTEMPLATE_BYTES;

// The later standard templates (effects, animation ticks, vertex
// declarations, skinning) that exporters use without declaring them;
// registered after the block above, whose templates they build on.
extern const char XEXTENSIONS_TEMPLATES[];
extern const DWORD XEXTENSIONS_TEMPLATE_BYTES;
