#include "audio/CDMusic.h"

#include <strings.h>

#include <cstring>

#include "framework/ThrowMessage.h"
#include "win/windows.h"

IDirectMusicLoader8* CDMusic::s_loader = nullptr;
IDirectMusicPerformance8* CDMusic::s_performance = nullptr;
int CDMusic::s_instanceCount = 0;
int CDMusic::s_comStarted = 0;

namespace {

const char NOT_INITIALISED_PLAY[] = "CDMusic::PlaySub [CDMusicが初期化されていません]";
const char NOT_INITIALISED[] = "CDMusic::SetRepeat [CDMusicが初期化されていません]";
const int MAX_PATH_IN_MESSAGE = 1024;
const int WIDE_PATH_LENGTH = 1024;

template <class T>
void ReleaseAndClear(T*& object) {
    // Clearing the pointer lets Release run twice on one player, as when ExitSound calls it and
    // the destructor follows.
    if (object) object->Release();
    object = nullptr;
}

// Compares the last three characters without regard to case, so "stage1.MID" counts as MIDI; the
// length test keeps a shorter path from being read before its start.
bool EndsWithMid(const char* path) {
    size_t length = strlen(path);
    return length >= 3 && strcasecmp(path + length - 3, "mid") == 0;
}

}  // namespace

CDMusic::CDMusic()
    : m_segment(nullptr),
      m_audioPath(nullptr),
      m_listener(nullptr),
      m_listenerParameters(),
      m_buffer(nullptr),
      m_bufferParameters(),
      m_segmentState(nullptr),
      m_startTime(0) {
    if (s_instanceCount == 0 && CoInitialize(nullptr) == S_OK) s_comStarted = 1;
    ++s_instanceCount;
}

CDMusic::~CDMusic() {
    // The count drops before Release, so that the last player finds 0 there and frees the shared
    // objects too; they have to be gone before CoUninitialize.
    --s_instanceCount;
    Release();
    if (s_instanceCount == 0 && s_comStarted) {
        CoUninitialize();
        s_comStarted = 0;
    }
}

int CDMusic::Init() {
    try {
        if (!s_loader) InitShared();
        InitPath();
    } catch (const char*) {
        Release();
        throw;
    }
    return 1;
}

void CDMusic::InitShared() {
    if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                reinterpret_cast<void**>(&s_loader))))
        throw "FAILED CDMusic::Init CoCreateInstance[CLSID_DirectMusicLoader]";
    if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&s_performance))))
        throw "FAILED CDMusic::Init CoCreateInstance[CLSID_DirectMusicPerformance]";
    if (FAILED(s_performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 64,
                                        DMUS_AUDIOF_ALL, nullptr)))
        throw "FAILED CDMusic::Init InitAudio";
}

void CDMusic::InitPath() {
    IDirectMusicAudioPath* path = nullptr;
    if (FAILED(s_performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &path)))
        throw "FAILED CDMusic::Init CreateStandardAudioPath";
    // Stored before the next step can throw, so that Release in Init's handler finds the path and
    // frees it.
    m_audioPath = static_cast<IDirectMusicAudioPath8*>(path);

    if (FAILED(m_audioPath->GetObjectInPath(0, DMUS_PATH_PRIMARY_BUFFER, 0, GUID_NULL, 0,
                                            IID_IDirectSound3DListener,
                                            reinterpret_cast<void**>(&m_listener))))
        throw "FAILED CDMusic::Init GetObjectInPath";
    m_listenerParameters = DS3DLISTENER();
    m_listenerParameters.dwSize = sizeof(DS3DLISTENER);
    m_listenerParameters.vOrientFront = {0.0f, 0.0f, 1.0f};
    m_listenerParameters.vOrientTop = {0.0f, 1.0f, 0.0f};
    m_listenerParameters.flDistanceFactor = 1.0f;
    m_listenerParameters.flRolloffFactor = 1.0f;
    m_listenerParameters.flDopplerFactor = 1.0f;
    if (FAILED(m_listener->SetAllParameters(&m_listenerParameters, DS3D_IMMEDIATE)))
        throw "FAILED CDMusic::Init SetAllParameters(Listener)";

    // The result is not tested here: a failure leaves m_buffer null, which the condition before
    // SetAllParameters turns into a throw.
    m_audioPath->GetObjectInPath(DMUS_PCHANNEL_ALL, DMUS_PATH_BUFFER, 0, GUID_NULL, 0,
                                 IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&m_buffer));
    m_bufferParameters = DS3DBUFFER();
    m_bufferParameters.dwSize = sizeof(DS3DBUFFER);
    m_bufferParameters.dwInsideConeAngle = 90;
    m_bufferParameters.dwOutsideConeAngle = 180;
    m_bufferParameters.vConeOrientation = {0.0f, 0.0f, 0.001f};
    m_bufferParameters.lConeOutsideVolume = 0;
    m_bufferParameters.flMinDistance = 1.0f;
    m_bufferParameters.flMaxDistance = 1000000000.0f;
    // Head-relative with a zero position puts the sound at the listener itself, inside
    // flMinDistance, so distance does not weaken it.
    m_bufferParameters.dwMode = DS3DMODE_HEADRELATIVE;
    if (!m_buffer || FAILED(m_buffer->SetAllParameters(&m_bufferParameters, DS3D_IMMEDIATE)))
        throw "FAILED CDMusic::Init SetAllParameters(3DBuffer)";
}

int CDMusic::Release() {
    ReleaseAndClear(m_listener);
    ReleaseAndClear(m_buffer);
    ReleaseAndClear(m_audioPath);
    ReleaseSegment();
    if (s_instanceCount == 0) {
        if (s_performance) {
            // A performance has to be closed down before its last reference is released.
            s_performance->CloseDown();
            ReleaseAndClear(s_performance);
        }
        ReleaseAndClear(s_loader);
    }
    return 1;
}

// The segment and the state of its last start go together: a new load
// replaces both, so nothing of the previous file is kept.
void CDMusic::ReleaseSegment() {
    ReleaseAndClear(m_segmentState);
    ReleaseAndClear(m_segment);
}

int CDMusic::PlaySub(const char* data, int loop, DWORD memorySize) {
    RequireShared(NOT_INITIALISED_PLAY);
    m_startTime = timeGetTime();
    LoadSegment(data, memorySize);
    bool midi = memorySize == 0 ? EndsWithMid(data) : memorySize >= 4 && memcmp(data, "MThd", 4) == 0;
    try {
        if (midi) UseDefaultPath();
        if (FAILED(m_segment->Download(s_performance))) throw "FAILED CDMusic::PlaySub Download";
        // Set either way: the segment is shared with the file's other plays.
        if (FAILED(m_segment->SetRepeats(loop ? DMUS_SEG_REPEAT_INFINITE : 0)))
            throw "CDMusic::PlaySub SetRepeats";
    } catch (const char*) {
        ReleaseSegment();  // a segment that cannot play must not hold the player busy
        throw;
    }
    return 1;
}

void CDMusic::LoadSegment(const char* data, DWORD memorySize) {
    ReleaseSegment();
    if (memorySize == 0) {
        m_segment = LoadFile(data, "PlaySub");
        return;
    }
    DMUS_OBJECTDESC description = {};
    description.dwSize = sizeof(DMUS_OBJECTDESC);
    description.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY;
    description.guidClass = CLSID_DirectMusicSegment;
    description.pbMemData = reinterpret_cast<BYTE*>(const_cast<char*>(data));
    description.llMemLength = memorySize;
    if (FAILED(s_loader->GetObject(&description, IID_IDirectMusicSegment8,
                                   reinterpret_cast<void**>(&m_segment))))
        throw "FAILED CDMusic::PlaySub GetObject";
}

IDirectMusicSegment8* CDMusic::LoadFile(const char* path, const char* method) {
    WCHAR widePath[WIDE_PATH_LENGTH] = {};
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, WIDE_PATH_LENGTH) == 0) widePath[0] = 0;
    IDirectMusicSegment8* segment = nullptr;
    if (FAILED(s_loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, widePath,
                                            reinterpret_cast<void**>(&segment))))
        ThrowMessage("FAILED CDMusic::%s LoadObjectFromFile[%.*s]", method, MAX_PATH_IN_MESSAGE, path);
    return segment;
}

int CDMusic::Preload(const char* path) {
    if (!s_loader || !s_performance) return 0;
    IDirectMusicSegment8* segment = LoadFile(path, "Preload");
    const HRESULT downloaded = segment->Download(s_performance);
    segment->Release();  // the loader keeps it
    if (FAILED(downloaded)) throw "FAILED CDMusic::Preload Download";
    return 1;
}

// MIDI plays through the performance's shared stereo path; this player's 3D
// path is given up until the next Init.
void CDMusic::UseDefaultPath() {
    m_segment->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFF, 0, 0, nullptr);
    ReleaseAndClear(m_audioPath);
    IDirectMusicAudioPath* path = nullptr;
    if (FAILED(s_performance->GetDefaultAudioPath(&path)))
        throw "FAILED CDMusic::PlaySub CreateStandardAudioPath";
    m_audioPath = static_cast<IDirectMusicAudioPath8*>(path);
}

int CDMusic::Play(const char* path, int loop) {
    Start(path, loop, 0, "FAILED CDMusic::Play PlaySegmentEx");
    return 1;
}

int CDMusic::PlaySecondary(const char* path, int loop) {
    Start(path, loop, DMUS_SEGF_SECONDARY, "FAILED CDMusic::PlaySecondary PlaySegmentEx");
    return 1;
}

void CDMusic::Start(const char* path, int loop, DWORD flags, const char* failure) {
    PlaySub(path, loop, 0);
    // Flags of 0 make this the primary segment, which takes over from the primary segment before
    // it; DMUS_SEGF_SECONDARY plays it alongside. The state received here is what IsPlaying asks
    // about later.
    if (FAILED(s_performance->PlaySegmentEx(m_segment, nullptr, nullptr, flags, 0, &m_segmentState, nullptr,
                                            m_audioPath))) {
        ReleaseSegment();
        throw failure;
    }
}

int CDMusic::Stop() {
    RequireShared(NOT_INITIALISED);
    if (!m_segmentState) return 1;
    if (FAILED(s_performance->Stop(nullptr, m_segmentState, 0, 0))) throw "FAILED CDMusic::Stop Stop";
    return 1;
}

int CDMusic::IsPlaying() {
    RequireShared(NOT_INITIALISED);
    if (!m_segment) return 0;
    // Unsigned subtraction keeps this right when timeGetTime wraps: a start at 0xFFFFFFF0 asked
    // about at 0x10 gives 32, still under 50. Counting as busy this early keeps FindFreeChannel
    // from giving a just started effect's channel to the next one.
    if (timeGetTime() - m_startTime < BUSY_AFTER_LOAD_MS) return 1;
    HRESULT result = s_performance->IsPlaying(nullptr, m_segmentState);
    if (result == E_POINTER || result == DMUS_E_NO_MASTER_CLOCK) throw "FAILED CDMusic::IsPlaying IsPlaying";
    return result == S_FALSE ? 0 : 1;
}

void CDMusic::RequireShared(const char* failure) const {
    if (!s_loader || !s_performance) throw failure;
}
