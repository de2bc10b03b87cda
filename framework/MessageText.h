// The texts of the failures the program shows and goes on after, as "FAILED CClass::Method
// Call[file]". A failure that stops what was being done is thrown through ThrowMessage instead.
#pragma once

// The text made from `format` and its arguments, as for printf; it lives until
// the next call, long enough to be shown.
const char* MessageText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows the text of a failure the program goes on after in a message box
// titled "Error", as the frame driver shows the thrown ones.
int ShowMessageText(const char* text);
// The same for a failure that would come back each time `file` is used (an
// effect played, a scene entered again): only its first failure is shown.
int ShowMessageTextOnce(const char* file, const char* text);
