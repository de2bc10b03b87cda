// "STAGE1" or "STAGE2" in the middle of the screen for the first 150 frames of a stage.
#pragma once

#include "framework/CCharacter.h"

class CStageCaption : public CCharacter {
  public:
    explicit CStageCaption(int stageNumber);
    int Render() override;

  private:
    char m_digit;
};
