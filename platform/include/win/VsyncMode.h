// How presenting a frame waits for the display's refresh.
#pragma once

enum class VsyncMode { Off, On, Adaptive };
