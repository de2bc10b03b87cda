// The game reports every failure by throwing its message text as a const char*, caught where the
// message is shown (a message box, or stderr when headless). A fixed text is thrown as it is; a
// text with details in it is formatted by ThrowMessage into the one message buffer, which holds
// it until the next formatted failure.
#pragma once

#include <cstddef>

// Room for a message with a path of up to 1024 characters in it; a longer text is cut.
const size_t THROWN_MESSAGE_SIZE = 1152;

// Formats the text as printf does and throws it.
[[noreturn]] void ThrowMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
