# Installation of the korvelix program, included by app/CMakeLists.txt.
#
# The program looks up its sounds and help files by name in its own folder (it makes that
# folder its current directory at start-up), so program, sounds and help files are
# installed together into one private folder, ${CMAKE_INSTALL_LIBDIR}/korvelix, as many
# games do. ${CMAKE_INSTALL_BINDIR}/korvelix is a relative symbolic link to the program
# there: the program finds its real folder through /proc/self/exe whichever name started
# it, and a relative link keeps working when the prefix is staged with DESTDIR or moved.
# Installed with the prefix /usr, as the Debian package is, the link goes to games/
# instead, the folder Debian policy gives to games (see install_launchers.cmake).
# The installed folder belongs to whoever installed it (usually root), so a player cannot
# write there and the settings go to the per-user folder, ~/.config/korvelix/.
#
# The desktop entry goes to share/applications with Exec set to the link's installed full
# path, so the desktop's menu starts the game even when the prefix is not on PATH; the
# icon goes to the hicolor theme at 16, 32, 48, 64, 128 and 256 pixels.
set(KORVELIX_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/korvelix" CACHE STRING
    "Folder, relative to the prefix, of the installed program with its sounds and help files")

install(TARGETS korvelix RUNTIME DESTINATION "${KORVELIX_INSTALL_DIR}")
# The wave player in a folder of its own: a shared object straight in a library folder
# would make the package's scripts run ldconfig for nothing.
install(TARGETS korvelix_sound LIBRARY DESTINATION "${KORVELIX_INSTALL_DIR}/modules")
install(FILES ${KORVELIX_SOUND_FILES} ${KORVELIX_HELP_FILES} DESTINATION "${KORVELIX_INSTALL_DIR}")
install(FILES "${KORVELIX_DESKTOP_ICON}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps"
        RENAME korvelix.png)
get_filename_component(korvelix_icon_folder "${KORVELIX_DESKTOP_ICON}" DIRECTORY)
foreach(size IN LISTS KORVELIX_SMALL_ICON_SIZES)
  install(FILES "${korvelix_icon_folder}/korvelix-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME korvelix.png)
endforeach()

install(CODE "
  set(KORVELIX_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(KORVELIX_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(KORVELIX_INSTALL_DIR \"${KORVELIX_INSTALL_DIR}\")
  set(KORVELIX_DESKTOP_SOURCE \"${PROJECT_SOURCE_DIR}/packaging/korvelix.desktop\")
")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/install_launchers.cmake")
