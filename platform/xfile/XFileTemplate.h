// A registered template: its GUID and members, each member a primitive or a
// template registered before it, optionally an array whose dimensions are
// constants or earlier members of the same template.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "XFileToken.h"

struct XFileTemplate;

struct XFileDimension {
    DWORD constant = 0;
    int member = -1;  // when not -1: the index of the earlier member holding the size
};

struct XFileMember {
    XFileTokenKind primitive = XTOKEN_NONE;       // NONE for a template-typed member
    std::shared_ptr<const XFileTemplate> nested;  // the member's template otherwise
    std::string name;
    std::vector<XFileDimension> dimensions;  // empty for a single value
};

struct XFileTemplate {
    std::string name;
    GUID id{};
    std::vector<XFileMember> members;
    int depth = 1;             // nesting of template-typed members, bounded on registration
    bool sizedArrays = false;  // some array takes its size from an earlier member
};

// Template names match whatever their case: files write TextureFileName as
// well as TextureFilename.
struct XFileNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

typedef std::map<std::string, std::shared_ptr<const XFileTemplate>, XFileNameLess> XFileTemplateSet;
