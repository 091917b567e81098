# The browser build's libraries: those tools/web/build.sh builds into build-web/prefix, named by
# path (emcc reads -lSDL2_mixer as a request for a download of its own), and glm's headers from
# the machine's Debian package. The targets have the names the desktop's packages give them, so
# that the rest of the build is the same for both. Box2D is built by the game's own build, as
# on the desktop (cmake/Box2D.cmake).
set(WEB_PREFIX ${CMAKE_SOURCE_DIR}/build-web/prefix)
set(WEB_LIBS ${WEB_PREFIX}/lib)

# glm is headers only. An include root of its own holds it, so that the machine's other headers
# in /usr/include stay out of the browser build.
add_library(glm::glm INTERFACE IMPORTED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/glm-include)
file(CREATE_LINK /usr/include/glm ${CMAKE_BINARY_DIR}/glm-include/glm SYMBOLIC)
target_include_directories(glm::glm SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/glm-include)

# In link order: each library before those it uses.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${WEB_PREFIX}/include
                                                     ${WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${WEB_LIBS}/libSDL2_image.a ${WEB_LIBS}/libSDL2_ttf.a ${WEB_LIBS}/libfreetype.a
  ${WEB_LIBS}/libSDL2_mixer.a ${WEB_LIBS}/libSDL2.a)

# The engine reports a script's exception and goes on, so the build catches exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# This emscripten's C++ library has coroutines under std::experimental only; its compiler warns
# that it finds them there, which tools/web/include/coroutine does on purpose.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
