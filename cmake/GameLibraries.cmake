# Each folder of the game above the platform is a static library of its own, linked to the
# libraries of the folders below it and to nothing above. A folder's rank is one more than the
# highest rank of the folders it is declared over (the platform's is 0), so the order of the
# declarations is the order of the layers.

set_property(GLOBAL PROPERTY ZD_LIBRARY_RANK_zephyrplatform 0)
set_property(GLOBAL PROPERTY ZD_GAME_LIBRARIES zephyrplatform)

# zd_game_library(FOLDER [BELOW...]): the library zephyrFOLDER of FOLDER/*.cpp, over the folders
# named after it (over the platform when none is named).
function(zd_game_library folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  # The entry point is the executable's own.
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
  set(target zephyr${folder})
  add_library(${target} STATIC ${sources})
  target_compile_options(${target} PRIVATE ${ZD_WARNINGS} ${ZD_ABOVE_PLATFORM_FLAGS})
  set(rank 1)
  set(below zephyrplatform)
  foreach(lower ${ARGN})
    get_property(lower_rank GLOBAL PROPERTY ZD_LIBRARY_RANK_zephyr${lower})
    if(lower_rank STREQUAL "")
      message(FATAL_ERROR "${target} is declared over ${lower}/, which is not declared before it")
    endif()
    math(EXPR over "${lower_rank} + 1")
    if(over GREATER rank)
      set(rank ${over})
    endif()
    list(APPEND below zephyr${lower})
  endforeach()
  target_link_libraries(${target} PUBLIC ${below})
  set_property(GLOBAL PROPERTY ZD_LIBRARY_RANK_${target} ${rank})
  set_property(GLOBAL APPEND PROPERTY ZD_GAME_LIBRARIES ${target})
endfunction()

# Fails the configure when a game library or the platform links a library of a higher folder, or
# two folders of one rank link each other. Runs once the whole project is read, so a link added
# anywhere later is seen too.
function(zd_refuse_upward_links)
  get_property(libraries GLOBAL PROPERTY ZD_GAME_LIBRARIES)
  foreach(library ${libraries})
    get_property(rank GLOBAL PROPERTY ZD_LIBRARY_RANK_${library})
    get_target_property(direct ${library} LINK_LIBRARIES)
    get_target_property(usage ${library} INTERFACE_LINK_LIBRARIES)
    foreach(linked ${direct} ${usage})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" linked "${linked}")
      if(NOT linked IN_LIST libraries OR linked STREQUAL library)
        continue()
      endif()
      get_property(linked_rank GLOBAL PROPERTY ZD_LIBRARY_RANK_${linked})
      set(back FALSE)
      if(linked_rank EQUAL rank)
        get_target_property(linked_direct ${linked} LINK_LIBRARIES)
        get_target_property(linked_usage ${linked} INTERFACE_LINK_LIBRARIES)
        if(library IN_LIST linked_direct OR library IN_LIST linked_usage)
          set(back TRUE)
        endif()
      endif()
      if(linked_rank GREATER rank OR back)
        message(FATAL_ERROR "${library} links ${linked}: a game library links only the folders below its own")
      endif()
    endforeach()
  endforeach()
endfunction()
