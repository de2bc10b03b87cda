// The OpenGL the device draws with: OpenGL 3.3 core through libepoxy on the
// desktop, WebGL2 (OpenGL ES 3.0) through emscripten's own headers in the
// browser. The device keeps to the calls both have; the few places where
// they cannot agree test PLATFORM_GLES.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define PLATFORM_GLES 1
#else
#include <epoxy/gl.h>
#define PLATFORM_GLES 0
#endif
