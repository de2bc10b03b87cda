#include "scenes/CScorePanel.h"

#include "framework/DrawPriority.h"
#include "graphics/CFont.h"

namespace {

void DrawNumber(int value, float left) {
    // Exactly eight characters with no terminating NUL, so this must not be used as a string.
    char digits[8];
    CScorePanel::FormatDigits(value, digits);
    for (int k = 0; k < 8; ++k) g_Font.Draw(left + 20.0f * k, 20.0f, digits[k], 0);
}

}  // namespace

CScorePanel::CScorePanel() : m_score(0), m_highScore(0) { SetPriority(PRIORITY_DISPLAY); }

void CScorePanel::FormatDigits(int value, char digits[8]) {
    digits[0] = static_cast<char>('0' + value / 10000000);
    int power = 10000000;
    for (int k = 1; k < 8; ++k) {
        // For 1234567, k = 1 gives 1234567 / 1000000 = 1 and k = 2 gives 234567 / 100000 = 2. At k
        // = 7 the power is 10, so the divisor never reaches 0.
        digits[k] = static_cast<char>('0' + value % power / (power / 10));
        power /= 10;
    }
}

int CScorePanel::Render() {
    g_Font.Draw(30.0f, 20.0f, 'S', 0);
    g_Font.Draw(55.0f, 20.0f, 'C', 0);
    g_Font.Draw(80.0f, 20.0f, ':', 0);
    DrawNumber(m_score, 100.0f);
    g_Font.Draw(390.0f, 20.0f, 'H', 0);
    g_Font.Draw(415.0f, 20.0f, 'I', 0);
    g_Font.Draw(440.0f, 20.0f, ':', 0);
    DrawNumber(m_highScore, 460.0f);
    return 1;
}

int CScorePanel::SetScores(int score, int highScore) {
    m_score = score;
    m_highScore = highScore;
    return 1;
}
