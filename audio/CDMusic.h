// One sound player: loads a MIDI or WAV file as a segment and plays it as
// the music (primary segment) or as an effect layered over it (secondary).
// The shared loader keeps every file's segment, so a file loaded before
// (by Preload or an earlier play) is played without being read or decoded
// again; players playing the same file share its segment. Failures are
// thrown as message texts (char*).
#pragma once

#include "music/dmusici.h"
#include "music/dsound.h"

class CDMusic {
  public:
    CDMusic();
    ~CDMusic();
    CDMusic(const CDMusic&) = delete;
    CDMusic& operator=(const CDMusic&) = delete;

    // Prepares DirectMusic (first call only) and this player's 3D audio path.
    int Init();
    // This player's objects, and the shared ones once no player is left.
    int Release();
    // data: a file path (memorySize 0) or memorySize bytes of a file.
    int PlaySub(const char* data, int loop, DWORD memorySize);
    int Play(const char* path, int loop);
    int PlaySecondary(const char* path, int loop);
    // Reads the file and decodes it for playing, ahead of its first play.
    // Does nothing while DirectMusic has not started: the plays report that.
    static int Preload(const char* path);
    // Stops this player's start of its segment; other players' starts of the
    // same file play on, and the decoded sound stays for the next play.
    int Stop();
    // 1 while the segment sounds, and for the first 50 ms after a load.
    int IsPlaying();

  private:
    static const DWORD BUSY_AFTER_LOAD_MS = 50;

    void InitShared();
    void InitPath();
    void LoadSegment(const char* data, DWORD memorySize);
    // The loader's segment for the file; `method` names the caller in the failure's text.
    static IDirectMusicSegment8* LoadFile(const char* path, const char* method);
    void UseDefaultPath();
    void Start(const char* path, int loop, DWORD flags, const char* failure);
    void RequireShared(const char* failure) const;
    void ReleaseSegment();

    IDirectMusicSegment8* m_segment;
    IDirectMusicAudioPath8* m_audioPath;
    IDirectSound3DListener* m_listener;
    DS3DLISTENER m_listenerParameters;
    IDirectSound3DBuffer* m_buffer;
    DS3DBUFFER m_bufferParameters;
    IDirectMusicSegmentState* m_segmentState;
    DWORD m_startTime;

    static IDirectMusicLoader8* s_loader;
    static IDirectMusicPerformance8* s_performance;
    static int s_instanceCount;
    static int s_comStarted;
};
