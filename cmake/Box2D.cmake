# SPDX-License-Identifier: MIT
# Box2D, built here from its Debian source package (tools/box2d-source.sh fetches it into
# build-deps/box2d/) with the game's own flags, and linked statically into every program: a
# system's Box2D, built with other flags or a newer version, would change how every run plays,
# and a recording would no longer replay. Every source that includes its headers reads
# engine/physics/Box2dMath.h first, so that its float functions are the engine's portable ones.
set(BOX2D_SOURCE_DIR ${CMAKE_SOURCE_DIR}/build-deps/box2d
    CACHE PATH "Box2D's source, from its Debian source package")
if(NOT EXISTS ${BOX2D_SOURCE_DIR}/include/box2d/box2d.h)
  message(FATAL_ERROR "Box2D's source is not in ${BOX2D_SOURCE_DIR}: tools/setup.sh (or "
                      "tools/box2d-source.sh) fetches it, or BOX2D_SOURCE_DIR names it")
endif()

file(GLOB_RECURSE BOX2D_SOURCES ${BOX2D_SOURCE_DIR}/src/*.cpp)
add_library(box2d STATIC ${BOX2D_SOURCES})
add_library(box2d::box2d ALIAS box2d)
# Box2D's headers are a system's to our warnings; its sources see their private headers.
target_include_directories(box2d SYSTEM PUBLIC ${BOX2D_SOURCE_DIR}/include)
target_include_directories(box2d PRIVATE ${BOX2D_SOURCE_DIR}/src)
target_compile_options(box2d PUBLIC "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/physics/Box2dMath.h")
target_compile_options(box2d PRIVATE -w)
target_link_libraries(box2d PUBLIC engine_math)
