// Multimedia timer and joystick services, implemented over the host clock and
// SDL joysticks by this layer. Our own declarations.
#pragma once

#include "wintypes.h"

typedef UINT MMRESULT;

#define MMSYSERR_NOERROR 0
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97
#define JOYERR_NOERROR 0
#define JOYERR_PARMS 165
#define JOYERR_UNPLUGGED 167

// Milliseconds on a steady clock (the virtual clock when headless).
DWORD timeGetTime();
// Periods from 1 to 999 ms are accepted.
MMRESULT timeBeginPeriod(UINT periodMilliseconds);
MMRESULT timeEndPeriod(UINT periodMilliseconds);

#define JOYSTICKID1 0
#define JOYSTICKID2 1

#define JOY_RETURNX 0x00000001
#define JOY_RETURNY 0x00000002
#define JOY_RETURNZ 0x00000004
#define JOY_RETURNR 0x00000008
#define JOY_RETURNU 0x00000010
#define JOY_RETURNV 0x00000020
#define JOY_RETURNPOV 0x00000040
#define JOY_RETURNBUTTONS 0x00000080
#define JOY_RETURNALL 0x000000FF

struct JOYCAPSA {  // 404 bytes
    WORD wMid;
    WORD wPid;
    CHAR szPname[32];
    UINT wXmin;
    UINT wXmax;
    UINT wYmin;
    UINT wYmax;
    UINT wZmin;
    UINT wZmax;
    UINT wNumButtons;
    UINT wPeriodMin;
    UINT wPeriodMax;
    UINT wRmin;
    UINT wRmax;
    UINT wUmin;
    UINT wUmax;
    UINT wVmin;
    UINT wVmax;
    UINT wCaps;
    UINT wMaxAxes;
    UINT wNumAxes;
    UINT wMaxButtons;
    CHAR szRegKey[32];
    CHAR szOEMVxD[260];
};

struct JOYINFOEX {  // 52 bytes
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwXpos;
    DWORD dwYpos;
    DWORD dwZpos;
    DWORD dwRpos;
    DWORD dwUpos;
    DWORD dwVpos;
    DWORD dwButtons;
    DWORD dwButtonNumber;
    DWORD dwPOV;
    DWORD dwReserved1;
    DWORD dwReserved2;
};

// The number of joystick slots (16). Every slot answers, an empty one
// centred with no buttons; a device plugged in takes the first empty slot.
UINT joyGetNumDevs();
// Axes are reported from 0 to 65535. A game controller reports A, B, X, Y,
// shoulders, Back and Start as bits 0 to 7 and its left stick or d-pad as X
// and Y; another joystick its buttons 1 to 32 as bits 0 to 31.
MMRESULT joyGetDevCapsA(UINT joystickId, JOYCAPSA* caps, UINT capsSize);
MMRESULT joyGetPosEx(UINT joystickId, JOYINFOEX* info);
