// The X-file reader's interfaces: a file object that holds the registered
// templates, an enumerator over one file's top-level data objects, data
// objects with their children and data, and references to named objects.
#pragma once

#include "win/wintypes.h"

typedef DWORD DXFILELOADOPTIONS;
#define DXFILELOAD_FROMFILE 0x00L
#define DXFILELOAD_FROMMEMORY 0x02L

// Source of a DXFILELOAD_FROMMEMORY enumeration.
struct DXFILELOADMEMORY {
    LPVOID lpMemory;
    DWORD dSize;
};

#define DXFILE_OK S_OK
#define DXFILE_ERROR_CODE(code) static_cast<HRESULT>(0x88760000u | (code))
#define DXFILEERR_BADVALUE DXFILE_ERROR_CODE(851)
#define DXFILEERR_FILENOTFOUND DXFILE_ERROR_CODE(857)
#define DXFILEERR_BADFILETYPE DXFILE_ERROR_CODE(861)
#define DXFILEERR_BADFILEVERSION DXFILE_ERROR_CODE(862)
#define DXFILEERR_BADFILEFLOATSIZE DXFILE_ERROR_CODE(863)
#define DXFILEERR_BADFILECOMPRESSIONTYPE DXFILE_ERROR_CODE(864)
#define DXFILEERR_BADFILE DXFILE_ERROR_CODE(865)
#define DXFILEERR_PARSEERROR DXFILE_ERROR_CODE(866)
#define DXFILEERR_BADDATAREFERENCE DXFILE_ERROR_CODE(869)
#define DXFILEERR_NOMOREOBJECTS DXFILE_ERROR_CODE(871)

extern const GUID IID_IDirectXFileObject;
extern const GUID IID_IDirectXFileData;
extern const GUID IID_IDirectXFileDataReference;

// Every object handed out is reference counted: the caller releases what it
// obtained. Objects stay valid after the enumerator that made them is gone.
struct IDirectXFileObject {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // With a buffer: copies the NUL-terminated name (DXFILEERR_BADVALUE when
    // *length is too small). Without: *length = the name's length + 1, or 0
    // when the object has no name.
    virtual HRESULT GetName(LPSTR name, LPDWORD length) = 0;
    virtual HRESULT GetId(GUID* id) = 0;

  protected:
    virtual ~IDirectXFileObject() = default;
};

struct IDirectXFileData : IDirectXFileObject {
    // The object's data laid out as its template says, packed: WORD 2 bytes,
    // DWORD and FLOAT 4, DOUBLE 8, CHAR/UCHAR 1, strings as char pointers.
    // Only the whole data (member none) can be asked for.
    virtual HRESULT GetData(LPCSTR member, DWORD* size, void** data) = 0;
    virtual HRESULT GetType(const GUID** type) = 0;
    // Children in file order (data objects and references), then
    // DXFILEERR_NOMOREOBJECTS.
    virtual HRESULT GetNextObject(IDirectXFileObject** child) = 0;
};

struct IDirectXFileDataReference : IDirectXFileObject {
    virtual HRESULT Resolve(IDirectXFileData** data) = 0;
};

struct IDirectXFileEnumObject {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The next top-level data object; DXFILEERR_NOMOREOBJECTS at the end of
    // the file, another failure code when the rest of the file cannot be read.
    virtual HRESULT GetNextDataObject(IDirectXFileData** data) = 0;

  protected:
    virtual ~IDirectXFileEnumObject() = default;
};

struct IDirectXFile {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // source: a path (DXFILELOAD_FROMFILE) or a DXFILELOADMEMORY.
    virtual HRESULT CreateEnumObject(LPVOID source, DXFILELOADOPTIONS options,
                                     IDirectXFileEnumObject** enumObject) = 0;
    // Adds the templates of a complete file image (header included).
    virtual HRESULT RegisterTemplates(LPVOID data, DWORD size) = 0;

  protected:
    virtual ~IDirectXFile() = default;
};

typedef IDirectXFile* LPDIRECTXFILE;
typedef IDirectXFileEnumObject* LPDIRECTXFILEENUMOBJECT;
typedef IDirectXFileObject* LPDIRECTXFILEOBJECT;
typedef IDirectXFileData* LPDIRECTXFILEDATA;
typedef IDirectXFileDataReference* LPDIRECTXFILEDATAREFERENCE;

HRESULT DirectXFileCreate(LPDIRECTXFILE* file);
