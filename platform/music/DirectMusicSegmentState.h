// One start of a segment: which slot of the mix it took. It stays "playing"
// while that slot still sounds this start, not a later one.
#pragma once

#include "music/ComObject.h"
#include "music/DirectMusicSegment.h"
#include "music/dmusici.h"

class DirectMusicSegmentState : public ComObject<IDirectMusicSegmentState> {
  public:
    static const int MUSIC_SLOT = -1;  // the synthesized music
    static const int SILENT = -2;      // started on a performance without audio

    // slot: a mixer channel, MUSIC_SLOT or SILENT.
    DirectMusicSegmentState(DirectMusicSegment* segment, int slot) : m_segment(segment), m_slot(slot) {}

    DirectMusicSegment* Segment() const { return m_segment.Get(); }
    int Slot() const { return m_slot; }

  private:
    ComRef<DirectMusicSegment> m_segment;
    int m_slot;
};
