// README.md's table of settings and the manual page's SETTINGS section give
// the same keys, defaults and values as the settings table the game reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CSettings.h"

namespace {

// What a document says of one or more keys: the keys, the words it marks
// (code in README.md, bold in the manual page) and its whole text.
struct DocEntry {
    std::vector<std::string> keys;
    std::vector<std::string> marked;
    std::string text;
};

std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(ZD_SOURCE_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Backticked(const std::string& text) {
    std::vector<std::string> words;
    for (size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
        const size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        words.push_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return words;
}

// The rows of the table under "| key | values".
std::vector<DocEntry> ReadmeEntries(const std::string& readme) {
    std::vector<DocEntry> entries;
    std::istringstream lines(readme);
    std::string line;
    while (std::getline(lines, line) && line.rfind("| key | values", 0) != 0) {
    }
    std::getline(lines, line);  // the |---| line
    while (std::getline(lines, line) && line.rfind("|", 0) == 0) {
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        if (cells.size() < 2) continue;
        entries.push_back({Backticked(cells[0]), Backticked(cells[1]), cells[1]});
    }
    return entries;
}

// The arguments of a roff macro line, quotes taken off and "\-" read as "-".
std::vector<std::string> MacroArguments(const std::string& line) {
    std::vector<std::string> arguments;
    std::string argument;
    bool quoted = false, inArgument = false;
    for (size_t i = line.find(' '); i != std::string::npos && i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (c == ' ' && !quoted) {
            if (inArgument) arguments.push_back(argument);
            argument.clear();
            inArgument = false;
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
            argument += '-';
            ++i;
            inArgument = true;
        } else {
            argument += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(argument);
    return arguments;
}

// The bold words of a line: all of .B, every second one of .BR and .RB.
std::vector<std::string> Bold(const std::string& line) {
    const std::vector<std::string> arguments = MacroArguments(line);
    std::vector<std::string> bold;
    if (line.rfind(".B ", 0) == 0) {
        std::string all;
        for (const std::string& argument : arguments) all += (all.empty() ? "" : " ") + argument;
        bold.push_back(all);
    }
    const size_t first = line.rfind(".BR ", 0) == 0 ? 0 : line.rfind(".RB ", 0) == 0 ? 1 : arguments.size();
    for (size_t i = first; i < arguments.size(); i += 2) bold.push_back(arguments[i]);
    return bold;
}

// The tagged paragraphs of the SETTINGS section: the tag names the keys.
std::vector<DocEntry> ManualEntries(const std::string& page) {
    std::vector<DocEntry> entries;
    std::istringstream lines(page);
    std::string line;
    while (std::getline(lines, line) && line != ".SH SETTINGS") {
    }
    bool tagNext = false;
    while (std::getline(lines, line) && line.rfind(".SH", 0) != 0) {
        if (line == ".TP") {
            entries.emplace_back();
            tagNext = true;
        } else if (tagNext) {
            entries.back().keys = Bold(line);
            tagNext = false;
        } else if (!entries.empty()) {
            for (const std::string& word : Bold(line)) entries.back().marked.push_back(word);
            entries.back().text += line + "\n";
        }
    }
    return entries;
}

const CSettings::Key* FindKey(const std::string& name) {
    for (int k = 0; k < CSettings::KEY_COUNT; ++k)
        if (name == CSettings::KEYS[k].name) return &CSettings::KEYS[k];
    return nullptr;
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// What one entry gets wrong: defaults in the order of its keys,
// every word of a choice with the default first, and the range of a volume.
void CheckEntry(const DocEntry& entry, std::vector<std::string>& problems) {
    size_t at = 0;
    std::string previous;
    for (const std::string& name : entry.keys) {
        const CSettings::Key* key = FindKey(name);
        if (!key) {
            problems.push_back(name + ": given, but the game has no such setting");
            continue;
        }
        const std::string value = key->defaultValue;
        if (!value.empty() && value != previous) {
            while (at < entry.marked.size() && entry.marked[at] != value) ++at;
            if (at == entry.marked.size())
                problems.push_back(name + ": its default '" + value + "' is not given");
            previous = value;
        }
        const std::vector<std::string> words = CSettings::Words(key->kind);
        for (const std::string& word : words)
            if (!Contains(entry.marked, word))
                problems.push_back(name + ": the value '" + word + "' is not given");
        if (!words.empty() && (entry.marked.empty() || entry.marked[0] != value))
            problems.push_back(name + ": the default '" + value + "' does not come first");
        const bool volume =
            key->kind == CSettings::Kind::MusicVolume || key->kind == CSettings::Kind::EffectsVolume;
        const std::string range = "0 to " + std::to_string(CSettings::MAX_VOLUME);
        if (volume && entry.text.find(range) == std::string::npos)
            problems.push_back(name + ": the range " + range + " is not given");
    }
}

// Every problem of a document: each key given exactly once, each entry right.
std::vector<std::string> Problems(const std::vector<DocEntry>& entries) {
    std::vector<std::string> problems;
    for (int k = 0; k < CSettings::KEY_COUNT; ++k) {
        const std::string name = CSettings::KEYS[k].name;
        int given = 0;
        for (const DocEntry& entry : entries) given += Contains(entry.keys, name);
        if (given != 1) problems.push_back(name + ": given " + std::to_string(given) + " times, not once");
    }
    for (const DocEntry& entry : entries) CheckEntry(entry, problems);
    return problems;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += "\n  " + problem;
    return text;
}

TEST(SettingsDocumentationTest, TheReadmeGivesEveryKeyWithItsDefaultAndValues) {
    const std::vector<DocEntry> entries = ReadmeEntries(ReadSource("README.md"));
    ASSERT_FALSE(entries.empty()) << "README.md has no table under \"| key | values\"";
    const std::vector<std::string> problems = Problems(entries);
    EXPECT_TRUE(problems.empty()) << "README.md's settings:" << Joined(problems);
}

TEST(SettingsDocumentationTest, TheManualPageGivesEveryKeyWithItsDefaultAndValues) {
    const std::vector<DocEntry> entries = ManualEntries(ReadSource("dist/zephyrdash.6.in"));
    ASSERT_FALSE(entries.empty()) << "the manual page has no SETTINGS section";
    const std::vector<std::string> problems = Problems(entries);
    EXPECT_TRUE(problems.empty()) << "the manual page's settings:" << Joined(problems);
}

// The checks themselves, on small documents that get a key wrong.
TEST(SettingsDocumentationTest, AWrongDocumentIsNamedForEachKeyItGetsWrong) {
    const struct {
        DocEntry entry;
        const char* problem;
    } cases[] = {
        {{{"vsync"}, {"off", "on", "adaptive"}, ""}, "vsync: the default 'on' does not come first"},
        {{{"vsync"}, {"on", "off"}, ""}, "vsync: the value 'adaptive' is not given"},
        {{{"key_left", "key_right"}, {"Right, Keypad 6", "Left, Keypad 4"}, ""},
         "key_right: its default 'Right, Keypad 6' is not given"},
        {{{"key_screenshot"}, {}, "keys that save a screenshot"},
         "key_screenshot: its default 'F9' is not given"},
        {{{"music_volume"}, {"100"}, "0 to 99"}, "music_volume: the range 0 to 100 is not given"},
        {{{"volume"}, {}, ""}, "volume: given, but the game has no such setting"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        CheckEntry(c.entry, problems);
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
    const std::vector<std::string> missing = Problems({});
    EXPECT_EQ(missing.size(), static_cast<size_t>(CSettings::KEY_COUNT));
    EXPECT_EQ(missing[0], "music_volume: given 0 times, not once");
}

}  // namespace
