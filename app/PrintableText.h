// Outside text (a command-line word, a word of an input script) quoted in a
// message: cut to a few dozen characters, with every byte that is not
// printable ASCII written as \xNN, so that a long or hostile word can neither
// flood the terminal nor send it escape sequences.
#pragma once

#include <string>

// At most `limit` bytes of `text` made printable, "..." after them when
// the text was longer.
std::string PrintableExcerpt(const std::string& text, size_t limit = 40);
