#include <cstdio>
#include <cstdlib>

#include "win/windows.h"

void OutputDebugStringA(LPCSTR text) {
    if (text && std::getenv("ZEPHYRDASH_TRACE_XFILE")) std::fputs(text, stderr);
}
