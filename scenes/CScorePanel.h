// The score line at the top of the screen: "SC:" with the score and "HI:" with the high score,
// eight digits each with leading zeros.
#pragma once

#include "framework/CCharacter.h"

class CScorePanel : public CCharacter {
  public:
    CScorePanel();
    int Render() override;
    int SetScores(int score, int highScore);

    // The eight characters a value is shown with. The first is the value over 10^7 unreduced,
    // so values of 10^8 and more show a character past '9' there.
    static void FormatDigits(int value, char digits[8]);

  private:
    int m_score;
    int m_highScore;
};
