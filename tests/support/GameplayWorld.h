// A small game world for the gameplay and stage tests: a headless window with the real
// device, the stage camera, the pooled enemy models and the common texture,
// and helpers to hold buttons and run frames through the live-object list.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "TestPicture.h"
#include "d3d/d3dx8.h"

class CPlayer;

class GameplayWorld : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Holds exactly these game buttons (BUTTON_RIGHT ...) from now on.
    static void Hold(std::initializer_list<int> buttons);
    // Runs MoveAll n times, drawing each frame when draw is set.
    static void RunFrames(int n, bool draw = false);
    // A player in PLAYER_PLAY at (x, y).
    static CPlayer* MakePlayer(float x, float y);
    static D3DXVECTOR3 Screen(float x, float y, float z = 0);
    // Clears, draws every character and presents, as a drawn frame does; returns the picture.
    static TestPicture DrawFrame();
};
