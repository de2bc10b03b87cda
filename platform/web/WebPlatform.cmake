# The browser build, made with emscripten by ./web.sh: SDL2, SDL2_mixer and
# zlib from ZD_WEB_PREFIX (tools/web/build-deps.sh builds them there), the
# browser's own WebGL2 in place of libepoxy, and platform/web's files in
# place of the desktop files of the same names.
set(ZD_WEB_PREFIX "" CACHE PATH "Where tools/web/build-deps.sh installed SDL2, SDL2_mixer and zlib")
if(NOT EXISTS "${ZD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no SDL2 for the browser in ZD_WEB_PREFIX (${ZD_WEB_PREFIX}): run ./web.sh")
endif()
# The game catches its own exceptions (a failure shown in a message box, a
# damaged file refused): emscripten leaves catching out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(zd_web_libraries INTERFACE)
target_include_directories(zd_web_libraries SYSTEM INTERFACE ${ZD_WEB_PREFIX}/include
  ${ZD_WEB_PREFIX}/include/SDL2)
target_link_libraries(zd_web_libraries INTERFACE ${ZD_WEB_PREFIX}/lib/libSDL2_mixer.a
  ${ZD_WEB_PREFIX}/lib/libSDL2.a ${ZD_WEB_PREFIX}/lib/libz.a)
set(ZD_PLATFORM_LIBRARIES zd_web_libraries)

# The music plays on FluidSynth built for the browser as a module of its own:
# js-synthesizer's libfluidsynth (LGPL-2.1), installed with npm by ./web.sh
# into ZD_WEB_SYNTH and shipped beside the page as libfluidsynth.js, a file
# that can be replaced on its own. The game compiles against Debian's headers
# of the same interface (platform/web/FluidSynthBridge.cpp calls across), seen
# through a folder that holds them alone.
set(ZD_WEB_SYNTH ${CMAKE_BINARY_DIR}/synth/node_modules/js-synthesizer/externals CACHE PATH
  "js-synthesizer's externals folder, with libfluidsynth-2.4.6.js")
set(ZD_WEB_SYNTH_FILE "${ZD_WEB_SYNTH}/libfluidsynth-2.4.6.js")
if(NOT EXISTS "${ZD_WEB_SYNTH_FILE}" OR NOT EXISTS /usr/include/fluidsynth.h)
  message(FATAL_ERROR "no FluidSynth for the browser (${ZD_WEB_SYNTH_FILE}) or its headers: run ./web.sh")
endif()
configure_file(${ZD_WEB_SYNTH_FILE} ${CMAKE_BINARY_DIR}/libfluidsynth.js COPYONLY)
configure_file(${ZD_WEB_SYNTH}/LICENSE.fluidsynth.txt ${CMAKE_BINARY_DIR}/libfluidsynth.LICENSE.txt COPYONLY)
set(ZD_FLUIDSYNTH_INCLUDE ${CMAKE_BINARY_DIR}/fluidsynth-include)
file(MAKE_DIRECTORY ${ZD_FLUIDSYNTH_INCLUDE})
file(CREATE_LINK /usr/include/fluidsynth.h ${ZD_FLUIDSYNTH_INCLUDE}/fluidsynth.h SYMBOLIC)
file(CREATE_LINK /usr/include/fluidsynth ${ZD_FLUIDSYNTH_INCLUDE}/fluidsynth SYMBOLIC)
target_include_directories(zd_web_libraries SYSTEM INTERFACE ${ZD_FLUIDSYNTH_INCLUDE})
# The soundfont, TimGM6mb (GPL-2, Debian's timgm6mb-soundfont), sits in the
# page's files where the game looks for it, its licence notice beside it,
# and beside the page too.
set(ZD_WEB_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2)
set(ZD_WEB_SOUNDFONT_NOTICE /usr/share/doc/timgm6mb-soundfont/copyright)
if(NOT EXISTS ${ZD_WEB_SOUNDFONT} OR NOT EXISTS ${ZD_WEB_SOUNDFONT_NOTICE})
  message(FATAL_ERROR "no TimGM6mb soundfont (${ZD_WEB_SOUNDFONT}): run ./web.sh")
endif()
configure_file(${ZD_WEB_SOUNDFONT_NOTICE} ${CMAKE_BINARY_DIR}/TimGM6mb.copyright.txt COPYONLY)

# The desktop files that have no part in the browser: fonts for drawn

# Each platform/web/NAME.cpp replaces platform/*/NAME.cpp.
function(zd_web_platform_sources sources_var)
  set(sources ${${sources_var}})
  file(GLOB variants CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
  foreach(variant ${variants})
    get_filename_component(name ${variant} NAME)
    list(FILTER sources EXCLUDE REGEX "/platform/[^/]+/${name}$")
    list(FILTER sources EXCLUDE REGEX "/platform/${name}$")
  endforeach()
  set(${sources_var} ${sources} ${variants} PARENT_SCOPE)
endfunction()

# The page: zephyrdash.html loads zephyrdash.js, which loads zephyrdash.wasm
# and zephyrdash.data (the content, preloaded into the file system).
function(zd_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(page_files ${CMAKE_SOURCE_DIR}/platform/web/page/zephyrdash.html
    ${CMAKE_SOURCE_DIR}/platform/web/page/pre.js ${CMAKE_SOURCE_DIR}/platform/web/page/library-functions.json)
  target_link_options(${target} PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=ZephyrdashModule -sENVIRONMENT=web
    -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=131072 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXIT_RUNTIME=1
    # Resource ids are numbers below 65536, told from pointers by their size:
    # the program's data must lie above them.
    -sGLOBAL_BASE=65536
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # Without these SDL's audio device never opens, as a library built apart
    # from emscripten's own leaves them out.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/page/library-functions.json
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\"]" -lidbfs.js -sFORCE_FILESYSTEM=1
    --preload-file ${CMAKE_SOURCE_DIR}/data@/data
    # SHELL: keeps CMake from folding the repeated option into one.
    "SHELL:--preload-file ${ZD_WEB_SOUNDFONT}@${ZD_WEB_SOUNDFONT}"
    "SHELL:--preload-file ${ZD_WEB_SOUNDFONT_NOTICE}@/usr/share/sounds/sf2/TimGM6mb.copyright"
    --pre-js ${CMAKE_SOURCE_DIR}/platform/web/page/pre.js)
  # The content is packed at link time: a changed file links anew.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_files} ${content})
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/zephyrdash.html
    ${CMAKE_BINARY_DIR}/zephyrdash.html COPYONLY)
endfunction()
