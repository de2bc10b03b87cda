// Reads WAV and Standard MIDI files, from disk or from memory, into
// segments. Files are told apart by their content and checked whole, so a
// damaged file is refused here rather than when it plays. A file's segment
// is kept for the loader's lifetime: loading the file again reads nothing
// and gives the same segment, already decoded if it was downloaded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "music/ComObject.h"
#include "music/DirectMusicSegment.h"
#include "music/dmusici.h"

class DirectMusicLoader : public ComObject<IDirectMusicLoader8> {
  public:
    // Larger files are refused (the game's longest sound is well under this).
    static const size_t MAX_FILE_BYTES = 64u << 20;

    HRESULT LoadObjectFromFile(REFGUID classId, REFIID interfaceId, const WCHAR* filePath,
                               void** object) override;
    HRESULT GetObject(DMUS_OBJECTDESC* description, REFIID interfaceId, void** object) override;

  private:
    static HRESULT ReadWholeFile(const std::string& hostPath, std::vector<uint8_t>& bytes);
    // A new segment for a WAV or MIDI file's bytes, or null for anything else.
    static DirectMusicSegment* MakeSegment(std::vector<uint8_t> bytes);

    // The segments of the files read, by host path; a file that failed is not kept.
    std::map<std::string, ComRef<DirectMusicSegment>> m_loaded;
};
