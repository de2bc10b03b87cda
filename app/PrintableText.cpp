/*
 * Copies printable ASCII unchanged and writes other bytes as hexadecimal escapes until the limit
 * is reached.
 */
#include "app/PrintableText.h"

#include <cstdio>

std::string PrintableExcerpt(const std::string& text, size_t limit) {
    std::string shown;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped as well, as \x5c, so a typed \x1b cannot pass for an escaped
        // byte.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        shown += escaped;
    }
    // The limit counts bytes of the input, so 40 control bytes give 160 characters.
    if (text.size() > limit) shown += "...";
    return shown;
}
