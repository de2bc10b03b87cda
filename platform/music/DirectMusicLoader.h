// Reads WAV and Standard MIDI files, from disk or from memory, into new
// segments. Files are told apart by their content and checked whole, so a
// damaged file is refused here rather than when it plays.
#pragma once

#include <cstdint>
#include <vector>

#include "music/ComObject.h"
#include "music/dmusici.h"

class DirectMusicLoader : public ComObject<IDirectMusicLoader8> {
  public:
    // Larger files are refused (the game's longest sound is well under this).
    static const size_t MAX_FILE_BYTES = 64u << 20;

    HRESULT LoadObjectFromFile(REFGUID classId, REFIID interfaceId, const WCHAR* filePath,
                               void** object) override;
    HRESULT GetObject(DMUS_OBJECTDESC* description, REFIID interfaceId, void** object) override;

  private:
    static HRESULT MakeSegment(std::vector<uint8_t> bytes, void** object);
};
