/*
 * Keeps the best score in a small text file and remembers in m_kept the last score read or
 * written. Load has to come first, since it sets the folder and lets Keep write; until then Keep
 * reports success and does nothing. A score that only equals m_kept is not written.
 */
#include "app/CHighScoreFile.h"

#include <climits>
#include <cstdio>

#include "PlatformUserFiles.h"

CHighScoreFile g_HighScoreFile;
const char* const CHighScoreFile::FILE_NAME = "highscore";

namespace {

// The file holds the score in decimal digits and a newline, nothing else.
bool ParseScore(const std::string& text, int& score) {
    // One to ten digits and the newline, so value cannot overflow. The score is set only on
    // success, which leaves Load's 0 in place for a damaged file.
    if (text.size() < 2 || text.size() > 11 || text.back() != '\n') return false;
    long long value = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value > INT_MAX) return false;
    score = static_cast<int>(value);
    return true;
}

}  // namespace

int CHighScoreFile::Load(const std::string& folder) {
    m_folder = folder;
    m_enabled = true;
    m_kept = 0;
    if (folder.empty()) return 0;
    const std::string path = folder + "/" + FILE_NAME;
    std::string text, error;
    switch (PlatformReadFile(path, text, error)) {
        case ReadResult::Missing:
            break;
        case ReadResult::Failed:
            std::fprintf(stderr, "zephyrdash: cannot read the high score %s: %s\n", path.c_str(),
                         error.c_str());
            break;
        case ReadResult::Read:
            if (!ParseScore(text, m_kept))
                std::fprintf(
                    stderr,
                    "zephyrdash: the high score file %s is damaged; it is ignored and kept until a new "
                    "high score replaces it\n",
                    path.c_str());
            break;
    }
    return m_kept;
}

bool CHighScoreFile::Keep(int score) {
    if (!m_enabled || score <= m_kept) return true;
    std::string error;
    const bool written = PlatformMakeFolders(m_folder, error) &&
                         PlatformReplaceFile(m_folder + "/" + FILE_NAME, std::to_string(score) + "\n", error);
    if (written) {
        // Raised only after a successful write, so after a failure the next call with the same
        // score tries again.
        m_kept = score;
    } else if (!m_failureSaid) {
        std::fprintf(stderr, "zephyrdash: cannot keep the high score: %s\n", error.c_str());
        m_failureSaid = true;
    }
    return written;
}
