// One parsed data object: its template, name, GUID, packed data and children.
#pragma once

#include <forward_list>
#include <memory>
#include <string>
#include <vector>

#include "XFileTemplate.h"

struct XFileNode;

// A child is either an embedded data object or a reference by name or GUID.
struct XFileChild {
    std::unique_ptr<XFileNode> object;
    std::string referenceName;
    GUID referenceId{};
    bool hasReferenceId = false;
};

struct XFileNode {
    std::shared_ptr<const XFileTemplate> type;
    std::string name;
    GUID id{};
    bool hasId = false;
    std::vector<uint8_t> data;
    std::forward_list<std::string> strings;  // storage the data's string pointers point into
    std::vector<XFileChild> children;
};
