// Dialog 129: the frame-rate mode, asked at every start.
#pragma once

#include "win/windows.h"

const int IDD_CONFIG = 129;
const int IDC_FPS60 = 1000;
const int IDC_FPS30 = 1001;

// Makes dialog 129 known to DialogBoxParamA.
void RegisterConfigDialog();
INT_PTR ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
