# Runs the cross-built Windows programs of the tests under Wine, through wine-run.sh in the
# build folder: a Wine prefix of the build's own, and a Japanese locale, so that the ANSI
# code page is 932 as on the users' desktops.
find_program(LOTMEND_WINE wine REQUIRED)
find_program(LOTMEND_WINESERVER wineserver REQUIRED)
find_program(LOTMEND_LOCALEDEF localedef REQUIRED)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
