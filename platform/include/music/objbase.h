// The few COM-style services the sound players are written against: starting
// and stopping the object runtime on this thread, creating the music objects
// by class, and the code-page conversion used for file names. Our own
// declarations; the result codes are the ones the callers test for.
#pragma once

#include "win/wintypes.h"

// Every object of this layer counts its references; the last Release deletes it.
struct IUnknown {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    virtual ~IUnknown() = default;
};

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)

#define CO_E_NOTINITIALIZED static_cast<HRESULT>(0x800401F0u)
#define REGDB_E_CLASSNOTREG static_cast<HRESULT>(0x80040154u)
#define CLASS_E_NOAGGREGATION static_cast<HRESULT>(0x80040110u)

extern const GUID GUID_NULL;

// S_OK for the first call on the program's thread, S_FALSE for nested calls;
// each call is balanced by one CoUninitialize.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
// Knows the DirectMusic loader and performance classes (dmusici.h).
HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId,
                         LPVOID* object);

typedef char16_t WCHAR;
#define CP_ACP 0

// The host's multibyte text is UTF-8. length -1 converts up to and including
// the terminating zero. Returns the number of UTF-16 units written, the
// number needed when wideLength is 0, or 0 when the buffer is too small.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, WCHAR* wide, int wideLength);
