#include "PlatformLocale.h"

#include <cstdlib>
#include <string>

namespace {

// The locale that messages follow, by POSIX's order of precedence.
std::string MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace

bool PlatformLocaleIsJapanese() {
    const std::string locale = MessagesLocale();
    return locale.compare(0, locale.find_first_of("_.@"), "ja") == 0;
}
