/*
 * Debug text goes to stderr, only while ZEPHYRDASH_TRACE_XFILE is set.
 */
#include <cstdio>
#include <cstdlib>

#include "windows.h"

void OutputDebugStringA(LPCSTR text) {
    if (text && std::getenv("ZEPHYRDASH_TRACE_XFILE")) std::fputs(text, stderr);
}
