// The fixed part of a stage's enemy timeline: spawns and sounds by stage age,
// run in the order listed. The random waves are written out in the stages.
#pragma once

#include <initializer_list>
#include <vector>

// Kind of an entry that plays the acceleration sound instead of spawning.
const int TIMELINE_SOUND = -1;
const char ACCELERATION_SOUND[] = ".\\data\\sound\\kasoku.wav";

struct TimelineEntry {
    int age;
    int kind;
    float x, y, z;
};

struct SpawnPoint {
    float x, y, z;
};

class CStageTimeline {
  public:
    // Appends one spawn of the kind per point, all at the given age.
    CStageTimeline& Spawn(int age, int kind, std::initializer_list<SpawnPoint> points);
    // Appends the acceleration sound at the given age.
    CStageTimeline& Sound(int age);

    // Runs every entry listed for the age, in order: plays the sound or calls
    // spawn(x, y, z, kind).
    template <class SpawnFunction>
    void Run(int age, SpawnFunction spawn) const;

    // True in a random wave: ages strictly between from and to that are multiples of 8.
    static bool InRandomWave(int age, int from, int to);
    // The x of a random spawn: one of six lanes, from -2.5 to 2.5.
    static float RandomWaveX();
    // A curving enemy of a random wave: to the right or to the left, at even odds.
    static int RandomCurveKind();

  private:
    void PlaySound() const;

    std::vector<TimelineEntry> m_entries;
};

template <class SpawnFunction>
void CStageTimeline::Run(int age, SpawnFunction spawn) const {
    for (const TimelineEntry& e : m_entries) {
        if (e.age != age) continue;
        if (e.kind == TIMELINE_SOUND) {
            PlaySound();
        } else {
            spawn(e.x, e.y, e.z, e.kind);
        }
    }
}
