# Run by `cmake --install` after the program is in place (see install.cmake): the link in
# the bin folder and the desktop entry. CMAKE_INSTALL_PREFIX is the prefix of this install
# run; DESTDIR, when set, stages everything below another root.
#
# The system's own prefix, /usr, is where distribution packages install, and Debian
# policy puts games in /usr/games; every other prefix gets the link in its bin folder.
string(REGEX REPLACE "(.)/+$" "\\1" prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "/usr")
  set(link_folder games)
else()
  set(link_folder "${KORVELIX_BINDIR}")
endif()
# The link's target relative to the link's folder, the same below any prefix.
file(RELATIVE_PATH link_target "/prefix/${link_folder}" "/prefix/${KORVELIX_INSTALL_DIR}/korvelix")
set(bin_folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${link_folder}")
file(MAKE_DIRECTORY "${bin_folder}")
file(REMOVE "${bin_folder}/korvelix")
message(STATUS "Installing: ${bin_folder}/korvelix -> ${link_target}")
file(CREATE_LINK "${link_target}" "${bin_folder}/korvelix" SYMBOLIC)

# Exec names the program by the full path it has once installed. A path with a character
# the desktop entry format reserves is quoted, with " ` $ and \ escaped inside the quotes;
# every backslash is then doubled for the entry's string syntax, and % is written %%.
set(exec_path "${CMAKE_INSTALL_PREFIX}/${link_folder}/korvelix")
string(REPLACE "%" "%%" exec_path "${exec_path}")
if(exec_path MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec_path "${exec_path}")
  set(exec_path "\"${exec_path}\"")
  string(REPLACE "\\" "\\\\" exec_path "${exec_path}")
endif()

file(READ "${KORVELIX_DESKTOP_SOURCE}" entry)
string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=${exec_path}" entry "${entry}")
set(applications "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KORVELIX_DATADIR}/applications")
file(MAKE_DIRECTORY "${applications}")
message(STATUS "Installing: ${applications}/korvelix.desktop")
file(WRITE "${applications}/korvelix.desktop" "${entry}")
