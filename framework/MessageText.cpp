/*
 * Formats failure texts into one static buffer, cutting what does not fit, and shows them in a
 * modal message box.
 */
#include "framework/MessageText.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

#include "win/windows.h"

const char* MessageText(const char* format, ...) {
    static char text[1100];  // a file name of 1024 characters and the words round it
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

int ShowMessageText(const char* text) {
    MessageBoxA(nullptr, text, "Error", MB_OK);
    return 1;
}

int ShowMessageTextOnce(const char* file, const char* text) {
    static std::set<std::string> reported;
    // insert() reports whether the name was new. Calls with a null file share one entry.
    if (!reported.insert(file ? file : "").second) return 0;
    return ShowMessageText(text);
}
