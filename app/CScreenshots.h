// Screenshots on a key: Print Screen, or a key the settings name, saves the
// picture last presented as a PNG named by the date and time in the player's
// pictures folder, and says where on stdout.
#pragma once

#include <string>
#include <vector>

class CScreenshots {
  public:
    // Screenshots are taken from now on, also with these keys besides Print Screen.
    void Enable(const std::vector<int>& keys);
    // Saves one when the key is a screenshot key.
    void OnKey(int vk);
    // Saves the picture into the folder; the path, or empty after saying why on stderr.
    static std::string Save(const std::string& folder);

  private:
    bool m_enabled = false;
    std::vector<int> m_keys;
};

extern CScreenshots g_Screenshots;
