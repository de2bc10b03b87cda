// Our own DirectMusic-style music objects over SDL2_mixer: a loader that
// reads WAV and Standard MIDI files into segments, a performance that plays
// one primary segment (the music) and any number of secondary segments (the
// effects, each on the mixer channel of its audio path), and the segment
// states that tell whether a start is still sounding. Only the calls the
// sound players make are here.
#pragma once

#include "music/dsound.h"
#include "music/objbase.h"

typedef LONG MUSIC_TIME;
typedef LONGLONG REFERENCE_TIME;

// Opaque: the callers pass none of these.
struct IDirectMusic;
struct IDirectSound;
struct DMUS_AUDIOPARAMS;

// ---- result codes ------------------------------------------------------------
#define DMUS_S_PARTIALLOAD static_cast<HRESULT>(0x08780091u)
#define DMUS_E_NOT_INIT static_cast<HRESULT>(0x88781190u)
#define DMUS_E_ALREADY_INITED static_cast<HRESULT>(0x88781191u)
#define DMUS_E_NO_MASTER_CLOCK static_cast<HRESULT>(0x88781192u)
#define DMUS_E_TYPE_UNSUPPORTED static_cast<HRESULT>(0x88781193u)
#define DMUS_E_NOT_FOUND static_cast<HRESULT>(0x88781194u)
#define DMUS_E_NOT_DOWNLOADED static_cast<HRESULT>(0x88781195u)
#define DMUS_E_LOADER_FAILEDOPEN static_cast<HRESULT>(0x88781196u)
#define DMUS_E_UNSUPPORTED_STREAM static_cast<HRESULT>(0x88781197u)
#define DMUS_E_INVALIDFILE static_cast<HRESULT>(0x88781198u)
#define DMUS_E_AUDIO_UNAVAILABLE static_cast<HRESULT>(0x88781199u)
#define DMUS_E_NO_CHANNEL static_cast<HRESULT>(0x8878119Au)

// ---- audio paths ---------------------------------------------------------------
#define DMUS_APATH_DYNAMIC_3D 6
#define DMUS_APATH_DYNAMIC_MONO 7
#define DMUS_APATH_DYNAMIC_STEREO 8

#define DMUS_AUDIOF_3D 0x1
#define DMUS_AUDIOF_ENVIRON 0x2
#define DMUS_AUDIOF_EAX 0x4
#define DMUS_AUDIOF_DMOS 0x8
#define DMUS_AUDIOF_STREAMING 0x10
#define DMUS_AUDIOF_BUFFERS 0x20
#define DMUS_AUDIOF_ALL 0x3F

#define DMUS_PCHANNEL_ALL 0xFFFFFFFBu

#define DMUS_PATH_BUFFER 0x6000
#define DMUS_PATH_PRIMARY_BUFFER 0x8000

// ---- segments ------------------------------------------------------------------
#define DMUS_SEG_REPEAT_INFINITE 0xFFFFFFFFu
#define DMUS_SEGF_SECONDARY 0x80

struct IDirectMusicAudioPath : IUnknown {
    // Listener: stage DMUS_PATH_PRIMARY_BUFFER, IID_IDirectSound3DListener.
    // 3D buffer: stage DMUS_PATH_BUFFER, IID_IDirectSound3DBuffer (3D paths only).
    virtual HRESULT GetObjectInPath(DWORD pChannel, DWORD stage, DWORD buffer, REFGUID object, DWORD index,
                                    REFGUID interfaceId, void** found) = 0;
};
struct IDirectMusicAudioPath8 : IDirectMusicAudioPath {};

struct IDirectMusicSegment : IUnknown {
    // GUID_StandardMIDIFile is accepted (MIDI is always played as General MIDI).
    virtual HRESULT SetParam(REFGUID type, DWORD groupBits, DWORD index, MUSIC_TIME time, void* param) = 0;
    // Prepares the segment's sound for the performance (decodes it).
    virtual HRESULT Download(IUnknown* performance) = 0;
    virtual HRESULT Unload(IUnknown* performance) = 0;
    // Extra plays after the first; DMUS_SEG_REPEAT_INFINITE repeats without end.
    virtual HRESULT SetRepeats(DWORD repeats) = 0;
};
struct IDirectMusicSegment8 : IDirectMusicSegment {};

struct IDirectMusicSegmentState : IUnknown {};

struct IDirectMusicPerformance8 : IUnknown {
    // Opens the audio device once (SDL audio, the mixer, the soundfont for
    // MIDI). When no device can be opened it fails, and the performance then
    // takes every later call and plays nothing, so a game goes on silently.
    virtual HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND window, DWORD defaultPathType,
                              DWORD pChannelCount, DWORD flags, DMUS_AUDIOPARAMS* parameters) = 0;
    // A path with a mixer channel of its own for the secondary segments played through it.
    virtual HRESULT CreateStandardAudioPath(DWORD type, DWORD pChannelCount, BOOL activate,
                                            IDirectMusicAudioPath** path) = 0;
    virtual HRESULT GetDefaultAudioPath(IDirectMusicAudioPath** path) = 0;
    // Primary (flags without DMUS_SEGF_SECONDARY): replaces the music playing.
    // Secondary: replaces what plays on the path's channel, or takes a free
    // channel on a path without one. Starts at once.
    virtual HRESULT PlaySegmentEx(IUnknown* source, WCHAR* segmentName, IUnknown* transition, DWORD flags,
                                  LONGLONG startTime, IDirectMusicSegmentState** state, IUnknown* from,
                                  IUnknown* audioPath) = 0;
    // Stops every start of the segment, or the one state; both null stops all.
    virtual HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time,
                         DWORD flags) = 0;
    // S_OK while sounding, S_FALSE when finished, stopped or replaced.
    virtual HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) = 0;
    // Stops everything and closes the audio device.
    virtual HRESULT CloseDown() = 0;
};

// ---- loader --------------------------------------------------------------------
#define DMUS_OBJ_OBJECT (1 << 0)
#define DMUS_OBJ_CLASS (1 << 1)
#define DMUS_OBJ_NAME (1 << 2)
#define DMUS_OBJ_FILENAME (1 << 4)
#define DMUS_OBJ_MEMORY (1 << 10)

#define DMUS_MAX_NAME 64
#define DMUS_MAX_CATEGORY 64
#define DMUS_MAX_FILENAME 260

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct DMUS_VERSION {
    DWORD dwVersionMS;
    DWORD dwVersionLS;
};

struct DMUS_OBJECTDESC {
    DWORD dwSize;  // sizeof(DMUS_OBJECTDESC)
    DWORD dwValidData;
    GUID guidObject;
    GUID guidClass;
    FILETIME ftDate;
    DMUS_VERSION vVersion;
    WCHAR wszName[DMUS_MAX_NAME];
    WCHAR wszCategory[DMUS_MAX_CATEGORY];
    WCHAR wszFileName[DMUS_MAX_FILENAME];
    LONGLONG llMemLength;
    BYTE* pbMemData;
    void* pStream;
};

struct IDirectMusicLoader8 : IUnknown {
    // Reads a WAV or Standard MIDI file (told apart by content) into a
    // segment the loader keeps: loading the file again gives that segment.
    // The path is a game path (backslashes, relative to the data root).
    virtual HRESULT LoadObjectFromFile(REFGUID classId, REFIID interfaceId, const WCHAR* filePath,
                                       void** object) = 0;
    // The same from memory: DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY; the bytes are copied.
    virtual HRESULT GetObject(DMUS_OBJECTDESC* description, REFIID interfaceId, void** object) = 0;
};

extern const GUID CLSID_DirectMusicLoader;
extern const GUID CLSID_DirectMusicPerformance;
extern const GUID CLSID_DirectMusicSegment;
extern const GUID IID_IDirectMusicLoader8;
extern const GUID IID_IDirectMusicPerformance8;
extern const GUID IID_IDirectMusicSegment8;
extern const GUID GUID_StandardMIDIFile;
