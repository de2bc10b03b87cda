// A saved picture in the browser: written in the program's memory, where
// its path is printed, and downloaded by the browser under its file name.
#include "d3d/PictureFile.h"

#include <emscripten.h>

namespace {

EM_JS(int, WriteAndDownload, (const char* pathText, const uint8_t* bytes, size_t size), {
    const path = UTF8ToString(pathText);
    const data = HEAPU8.slice(bytes, bytes + size);
    try {
        FS.writeFile(path, data);
    } catch (error) {
        return 0;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {
        type:
            'image/png'
    }));
    link.download = path.substring(path.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(link.href); }, 60000);
    return 1;
});

}  // namespace

bool WritePictureFile(const char* path, const std::vector<uint8_t>& png) {
    return WriteAndDownload(path, png.data(), png.size()) != 0;
}
