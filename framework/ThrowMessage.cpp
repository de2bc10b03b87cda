/*
 * Formats a failure text into a static buffer and throws a pointer to it, which stays valid while
 * the stack unwinds.
 */
#include "framework/ThrowMessage.h"

#include <cstdarg>
#include <cstdio>

namespace {

char s_message[THROWN_MESSAGE_SIZE];

}  // namespace

void ThrowMessage(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(s_message, sizeof s_message, format, arguments);
    va_end(arguments);
    throw static_cast<const char*>(s_message);
}
