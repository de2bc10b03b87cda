/*
 * Orders names by lower-cased characters, making "Mesh" and "MESH" one map key; the casts keep
 * tolower's argument non-negative.
 */
#include "XFileTemplate.h"

#include <algorithm>
#include <cctype>

bool XFileNameLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}
