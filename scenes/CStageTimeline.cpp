#include "scenes/CStageTimeline.h"

#include "audio/SoundBank.h"
#include "framework/GameRandom.h"
#include "gameplay/EnemyFactory.h"

CStageTimeline& CStageTimeline::Spawn(int age, int kind, std::initializer_list<SpawnPoint> points) {
    for (const SpawnPoint& p : points) m_entries.push_back(TimelineEntry{age, kind, p.x, p.y, p.z});
    return *this;
}

CStageTimeline& CStageTimeline::Sound(int age) {
    m_entries.push_back(TimelineEntry{age, TIMELINE_SOUND, 0, 0, 0});
    return *this;
}

void CStageTimeline::PlaySound() const { PlaySE(ACCELERATION_SOUND, 0); }

// Both ends are excluded: 6600 to 8000 yields 6608 to 7992.
bool CStageTimeline::InRandomWave(int age, int from, int to) {
    return age > from && age < to && age % 8 == 0;
}

float CStageTimeline::RandomWaveX() { return WideRandomBelow(6) - 2.5f; }

int CStageTimeline::RandomCurveKind() { return GameRand() % 2 ? ENEMY_CURVE_RIGHT : ENEMY_CURVE_LEFT; }
