# The game as a desktop program: `cmake --install` puts PREFIX/bin/rocket-run, its assets in
# PREFIX/share/rocket-run, a desktop entry, icons, AppStream metadata and a man page; `cpack`
# makes a .deb of the same. The program finds its assets from where it is (app/AssetFolder).
include(GNUInstallDirs)

set(GAME_APP_ID rocket-run)
set(GAME_METAINFO com.ridgerocket.RocketRun.metainfo.xml)
set(GAME_ICON_ART ${CMAKE_SOURCE_DIR}/assets/art/app_icon.svg)
set(GAME_ICON_SIZES 16 32 48 64 128 256 512)

# No path of this machine in the program: its debug information and __FILE__ name sources and
# the build folder as "." (gdb run from the source folder finds the sources).
foreach(target engine_math box2d engine engine_sdl game_scripts game_replays game_app rocket-run)
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                                           -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endforeach()

# Where the assets are installed, seen from the folder of the installed program.
file(RELATIVE_PATH assets_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/${GAME_APP_ID})
target_compile_definitions(game_app PRIVATE GAME_INSTALLED_ASSETS="${assets_from_program}")

# A build folder runs in place: the program finds the source tree's assets through this link.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)

# The icons, drawn from the game's art at every size desktops ask for.
add_executable(render_icon tools/icon/render_icon.cpp)
target_link_libraries(render_icon PRIVATE PkgConfig::SDL2)
foreach(size IN LISTS GAME_ICON_SIZES)
  set(folder ${CMAKE_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(
    OUTPUT ${folder}/${GAME_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND render_icon ${GAME_ICON_ART} ${size} ${folder}/${GAME_APP_ID}.png
    DEPENDS render_icon ${GAME_ICON_ART}
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND icon_files ${folder}/${GAME_APP_ID}.png)
  install(FILES ${folder}/${GAME_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})

install(TARGETS rocket-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${GAME_APP_ID})
install(FILES ${GAME_ICON_ART} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GAME_APP_ID}.svg)
install(FILES packaging/${GAME_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${GAME_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/${GAME_APP_ID}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The tests install the game and pack it (tests/app/InstallTest.cpp).
target_compile_definitions(unit_tests PRIVATE GAME_BUILD_DIR="${CMAKE_BINARY_DIR}"
                                              GAME_CMAKE="${CMAKE_COMMAND}"
                                              GAME_CPACK="${CMAKE_CPACK_COMMAND}")
add_dependencies(unit_tests icons)

# The Debian package: the libraries' packages come from dpkg-shlibdeps, the font is named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GAME_APP_ID})
set(CPACK_PACKAGE_VENDOR "Ridge Rocket Studio")
set(CPACK_PACKAGE_CONTACT "Ridge Rocket Studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view arcade driving game with a rocket buggy")
set(CPACK_PACKAGE_DESCRIPTION "Tilt a rocket-powered buggy over an endless course, flip it in \
the air and land it on its wheels to win fuel back. Plays with the keyboard, the mouse, a touch \
screen or a gamepad.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
