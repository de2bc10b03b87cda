#include "app/CRecordingHeader.h"

#include <sstream>

#include "app/DecimalNumber.h"
#include "app/PrintableText.h"

namespace {

const char* const PREFIX = "# zephyrdash ";
const char* const MARK = " recording:";

}  // namespace

std::string CRecordingHeader::Line() const {
    return PREFIX + version + MARK + " seed=" + std::to_string(seed) + " fps=" + std::to_string(fps) +
           " hi=" + std::to_string(highScore);
}

std::optional<CRecordingHeader> CRecordingHeader::Parse(std::string line, std::string& problem) {
    problem.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string prefix = PREFIX;
    const size_t mark = line.find(MARK, prefix.size());  // after the version, which may be empty
    if (line.compare(0, prefix.size(), prefix) != 0 || mark == std::string::npos) return std::nullopt;
    CRecordingHeader header;
    header.version = line.substr(prefix.size(), mark - prefix.size());
    std::istringstream words(line.substr(mark + std::string(MARK).size()));
    bool seed = false, fps = false, hi = false;
    std::string word;
    // Keys this version does not know are passed over: a later one may add some.
    while (words >> word) {
        const size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const unsigned long maximum = key == "seed" ? 0xffffffffUL : 0x7fffffffUL;
        unsigned long value = 0;
        if (equals == std::string::npos || !ParseDecimal(word.substr(equals + 1), maximum, value)) {
            problem = "cannot read '" + PrintableExcerpt(word) + "'";
            return std::nullopt;
        }
        if (key == "fps" && value != 60 && value != 30) {
            problem = "fps is " + std::to_string(value) + ", not 60 or 30";
            return std::nullopt;
        }
        if (key == "seed") header.seed = static_cast<unsigned>(value), seed = true;
        if (key == "fps") header.fps = static_cast<int>(value), fps = true;
        if (key == "hi") header.highScore = static_cast<int>(value), hi = true;
    }
    if (!seed || !fps || !hi) {
        problem = std::string("no ") + (!seed ? "seed" : !fps ? "fps" : "hi") + "=";
        return std::nullopt;
    }
    return header;
}
