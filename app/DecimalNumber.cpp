#include "app/DecimalNumber.h"

#include <cerrno>
#include <cstdlib>

bool ParseDecimal(const std::string& text, unsigned long maximum, unsigned long& value) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoul(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value <= maximum;
}
