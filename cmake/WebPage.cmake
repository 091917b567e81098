# The game as a web page: build-web/game/index.html with its .js, .wasm and .data (the assets
# and the font packed into the page's file system), on the page template tools/web/index.html.
# The page is a program of its own (app/web/): it records runs, keeps the best and lets the
# player watch one as the desktop does; the desktop program's command line, bot pilot, replays
# from files and folder search, the tests, benchmarks and install rules are the desktop's alone.
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS app/web/*.cpp engine/platform/web/*.cpp)
add_executable(rocket-run ${WEB_APP_SOURCES})
target_link_libraries(rocket-run PRIVATE game_replays engine_sdl)
target_compile_definitions(rocket-run PRIVATE GAME_VERSION="${PROJECT_VERSION}")
set_target_properties(rocket-run PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(rocket-run PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -lidbfs.js
  # The data folder's store in IndexedDB, shared by the page's tabs (SyncedFileSystem).
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/engine/platform/web/SyncedStorage.js"
  # SDL's audio calls two of emcc's JavaScript helpers; their names are read from a file, as
  # CMake's link scripts cannot pass a '$' through.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.json
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/tools/web/index.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}")
# The page is linked again when its template, its JavaScript library or a packed asset changes.
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS assets/*)
set_property(TARGET rocket-run APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/index.html
             ${CMAKE_SOURCE_DIR}/engine/platform/web/SyncedStorage.js ${WEB_ASSETS})

# The replay checker for Node: the page's own objects in a command-line program that reads the
# machine's files, so that recordings can be played as the page plays them (tools/golden/). Its
# code is compiled as it loads, from the file: this emcc's loader would fetch() it otherwise,
# which a newer Node has but cannot use for a file.
target_link_options(rocket-run-replay PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
                                              -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1
                                              -sEXIT_RUNTIME=1)
