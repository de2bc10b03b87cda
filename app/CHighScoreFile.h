// The high score kept between runs, in the player's data folder: read once at
// start, written whenever a game ends above the kept score. A damaged file is
// named on stderr and left as it is until a new high score replaces it.
#pragma once

#include <string>

class CHighScoreFile {
  public:
    // Reads the score kept in the folder (0 when there is none, or it is
    // damaged); from then on Keep writes there. Without a call Keep does nothing.
    int Load(const std::string& folder);
    // Writes the score when it beats the kept one; false, said on stderr once,
    // when it could not be written.
    bool Keep(int score);

    static const char* const FILE_NAME;

  private:
    std::string m_folder;
    bool m_enabled = false;
    bool m_failureSaid = false;
    int m_kept = 0;
};

extern CHighScoreFile g_HighScoreFile;
