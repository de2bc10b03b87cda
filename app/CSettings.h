// The player's settings file ("key = value" lines, '#' comments): volumes,
// full screen, scaling, texture filter, vsync, and the keys and controller
// buttons of the game's buttons. Written with its defaults and a comment per
// key when it is missing; a bad line or value is named on stderr and that
// key keeps its default.
#pragma once

#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "framework/CInput.h"

class CSettings {
  public:
    // What a key sets, and so what it takes.
    enum class Kind {
        MusicVolume,
        EffectsVolume,
        Fullscreen,
        Scaling,
        TextureFilter,
        Vsync,
        Keys,
        ScreenshotKeys,
        Pad
    };

    // One key of the file: its comment in the written defaults, its default,
    // what it sets, and for Keys and Pad the game button it holds.
    struct Key {
        const char* name;
        const char* comment;
        const char* defaultValue;
        Kind kind;
        int button;
    };

    // The keys in the order the defaults file and --help give them.
    static const Key KEYS[];
    static const int KEY_COUNT;
    static const int MAX_VOLUME = 100;

    // The words a key of a choice takes, in the order the parser tries them;
    // empty for a volume or a list of names.
    static std::vector<std::string> Words(Kind kind);
    // Every key with what it takes in brief, as --help lists them: keys that
    // take the same stand together, as in "key_left key_up (SDL key names)".
    static std::string KeysInBrief();

    CSettings();  // the defaults

    // Reads the file; when it is missing, writes the defaults there, making its missing folders
    // only when makeFolders is set (the player's own settings, not a --config file). Any problem
    // is said on stderr, and what could not be read keeps its default.
    void Load(const std::string& path, bool makeFolders);
    // Reads settings text (after a UTF-8 byte-order mark, if any); one
    // message per bad line, naming the file and line, with what it quotes
    // made printable: MAX_MESSAGES of them, then one saying how many more.
    void Parse(const std::string& text, const std::string& name, std::vector<std::string>& problems);
    static const size_t MAX_MESSAGES = 5;
    // The file written on the first start: every key with its default and a comment.
    static std::string DefaultText();
    // The settings file of the player's config folder; empty when HOME is not set.
    static std::string DefaultPath();

    // Puts the display, sound and controller settings into the platform's.
    void Apply(PlatformConfig& config) const;

    int m_musicVolume = 100;
    int m_effectsVolume = 100;
    bool m_fullscreen = true;
    PresentScaling m_scaling = PresentScaling::Integer;
    bool m_linearTextures = false;
    VsyncMode m_vsync = VsyncMode::On;
    KeyBindings m_keys;
    std::vector<int> m_screenshotKeys;  // besides Print Screen, which always saves one
    int m_controllerButtons[CONTROLLER_GAME_BUTTONS] = {};
};
