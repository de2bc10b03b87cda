// Reads a Mesh data object and its children into a D3DXMeshSource, checking
// every count and index against the data.
#pragma once

#include "D3DXMeshSource.h"
#include "xfile/dxfile.h"

HRESULT D3DXMeshReadSource(IDirectXFileData* data, D3DXMeshSource& source);
