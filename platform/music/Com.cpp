// Object runtime start and stop, and creation of the music classes.
#include "music/DirectMusicLoader.h"
#include "music/DirectMusicPerformance.h"
#include "music/dmusici.h"

namespace {

// Starts not yet matched by a stop; CoCreateInstance refuses while this is 0.
int s_comStarts = 0;  // the game runs on one thread

}  // namespace

// S_FALSE still counts as a start, so it needs its own CoUninitialize: two starts and one stop
// leave 1, and creation still works.
HRESULT CoInitialize(LPVOID) { return s_comStarts++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
    // Below zero, the next start would only return to 0 and creation would fail.
    if (s_comStarts > 0) --s_comStarts;
}

HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID interfaceId,
                         LPVOID* object) {
    // Cleared before the other checks, so every later failure leaves the caller null.
    if (!object) return E_POINTER;
    *object = nullptr;
    if (s_comStarts == 0) return CO_E_NOTINITIALIZED;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!(context & CLSCTX_INPROC)) return REGDB_E_CLASSNOTREG;
    if (classId == CLSID_DirectMusicLoader) {
        // Checked before the allocation, so a refused interface leaks no object.
        if (interfaceId != IID_IDirectMusicLoader8) return E_NOINTERFACE;
        *object = static_cast<IDirectMusicLoader8*>(new DirectMusicLoader());
        return S_OK;
    }
    if (classId == CLSID_DirectMusicPerformance) {
        if (interfaceId != IID_IDirectMusicPerformance8) return E_NOINTERFACE;
        *object = static_cast<IDirectMusicPerformance8*>(new DirectMusicPerformance());
        return S_OK;
    }
    return REGDB_E_CLASSNOTREG;
}
