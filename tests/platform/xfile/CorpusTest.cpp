// The fuzz corpus of the X-file reader holds each text fixture in the binary
// and compressed forms the tests' writer makes of it, so the fuzzer starts
// from well-formed files of every kind. ZEPHYRDASH_WRITE_CORPUS=1 rewrites
// them after a change to the writer or the fixtures.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestWriter.h"

namespace {

const std::string CORPUS = std::string(ZD_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_xfile/";

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text fixtures: the files whose name has no form suffix.
std::vector<std::string> TextFixtures() {
    std::vector<std::string> names;
    DIR* dir = opendir(CORPUS.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 2 && name.compare(name.size() - 2, 2, ".x") == 0 &&
            name.find('_') == std::string::npos)
            names.push_back(name.substr(0, name.size() - 2));
    }
    closedir(dir);
    return names;
}

}  // namespace

TEST(XFileCorpus, HoldsEveryFormOfEachTextFixture) {
    const std::vector<std::string> fixtures = TextFixtures();
    ASSERT_GE(fixtures.size(), 7u);
    const bool write = std::getenv("ZEPHYRDASH_WRITE_CORPUS") != nullptr;
    for (const std::string& fixture : fixtures) {
        const std::vector<uint8_t> text = ReadBytes(CORPUS + fixture + ".x");
        const std::string source(text.begin(), text.end());
        const std::vector<uint8_t> bin32 = XFileTextToBinary(source, false);
        const std::pair<const char*, std::vector<uint8_t>> forms[] = {
            {"_bin32", bin32},
            {"_bin64", XFileTextToBinary(source, true)},
            {"_tzip", XFileCompress(text)},
            {"_bzip", XFileCompress(bin32)},
        };
        for (const auto& form : forms) {
            const std::string path = CORPUS + fixture + form.first + ".x";
            if (write)
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(form.second.data()),
                           static_cast<std::streamsize>(form.second.size()));
            EXPECT_EQ(ReadBytes(path), form.second) << path;
        }
    }
}
