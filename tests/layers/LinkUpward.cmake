# Read into a scratch configure of the whole project (CMAKE_PROJECT_INCLUDE) by the layers test:
# once the project is read, the graphics library is linked to the scenes library above it, and
# the configure must refuse it.
cmake_language(DEFER CALL target_link_libraries zephyrgraphics PRIVATE zephyrscenes)
