#include "music/DirectMusicLoader.h"

#include <fstream>
#include <iterator>

#include "PlatformPath.h"
#include "music/DirectMusicSegment.h"
#include "music/MidiFile.h"
#include "music/WaveFile.h"
#include "music/WideText.h"

HRESULT DirectMusicLoader::LoadObjectFromFile(REFGUID classId, REFIID interfaceId, const WCHAR* filePath,
                                              void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!filePath) return E_POINTER;
    if (classId != CLSID_DirectMusicSegment) return DMUS_E_UNSUPPORTED_STREAM;
    if (interfaceId != IID_IDirectMusicSegment8) return E_NOINTERFACE;
    std::string gamePath = WideToUtf8(filePath);
    if (gamePath.empty()) return DMUS_E_LOADER_FAILEDOPEN;
    const std::string hostPath = PlatformResolvePath(gamePath.c_str());
    auto loaded = m_loaded.find(hostPath);
    if (loaded != m_loaded.end()) {
        *object = static_cast<IDirectMusicSegment8*>(loaded->second.Share());
        return S_OK;
    }
    std::vector<uint8_t> bytes;
    HRESULT result = ReadWholeFile(hostPath, bytes);
    if (FAILED(result)) return result;
    auto segment = ComRef<DirectMusicSegment>::Adopt(MakeSegment(std::move(bytes)));
    if (!segment) return DMUS_E_INVALIDFILE;
    m_loaded[hostPath] = segment;
    *object = static_cast<IDirectMusicSegment8*>(segment.Share());
    return S_OK;
}

HRESULT DirectMusicLoader::ReadWholeFile(const std::string& hostPath, std::vector<uint8_t>& bytes) {
    std::ifstream file(hostPath, std::ios::binary | std::ios::ate);
    if (!file) return DMUS_E_LOADER_FAILEDOPEN;
    std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > MAX_FILE_BYTES) return DMUS_E_INVALIDFILE;
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return DMUS_E_LOADER_FAILEDOPEN;
    return S_OK;
}

HRESULT DirectMusicLoader::GetObject(DMUS_OBJECTDESC* description, REFIID interfaceId, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!description || description->dwSize != sizeof(DMUS_OBJECTDESC)) return E_INVALIDARG;
    const DWORD wanted = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY;
    if ((description->dwValidData & wanted) != wanted || !description->pbMemData ||
        description->llMemLength <= 0)
        return E_INVALIDARG;
    if (description->guidClass != CLSID_DirectMusicSegment) return DMUS_E_UNSUPPORTED_STREAM;
    if (interfaceId != IID_IDirectMusicSegment8) return E_NOINTERFACE;
    if (static_cast<uint64_t>(description->llMemLength) > MAX_FILE_BYTES) return DMUS_E_INVALIDFILE;
    const BYTE* data = description->pbMemData;
    DirectMusicSegment* segment = MakeSegment(std::vector<uint8_t>(data, data + description->llMemLength));
    if (!segment) return DMUS_E_INVALIDFILE;
    *object = static_cast<IDirectMusicSegment8*>(segment);
    return S_OK;
}

DirectMusicSegment* DirectMusicLoader::MakeSegment(std::vector<uint8_t> bytes) {
    DirectMusicSegment::Kind kind;
    if (WaveFile().Parse(bytes.data(), bytes.size()))
        kind = DirectMusicSegment::WAVE;
    else if (MidiFile().Parse(bytes.data(), bytes.size()))
        kind = DirectMusicSegment::MIDI;
    else
        return nullptr;
    return new DirectMusicSegment(kind, std::move(bytes));
}
