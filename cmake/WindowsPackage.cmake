# What a Windows user gets, from one folder of the stripped lotmend.exe, lotmend-clean.exe and
# README.txt that every build gathers: the per-user installer Lotmend-<version>-setup.exe
# (src/win32/Setup.nsi), which every build makes too, and the ZIP Lotmend-<version>-win64.zip
# of the folder itself, which `cmake --build <build> --target package` makes. Both hold the
# very same files.
include_guard(GLOBAL)

# README.txt as every Notepad reads it: UTF-8 with a byte-order mark (Notepad before Windows
# 10 1903 takes a file without one for the ANSI code page), and CR LF line ends.
set(readme ${PROJECT_SOURCE_DIR}/src/win32/README.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
file(READ ${readme} readme_text)
string(ASCII 239 187 191 utf8_bom)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/package/README.txt CONTENT "${utf8_bom}${readme_text}"
     @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)

set(LOTMEND_PACKAGE_FOLDER ${CMAKE_BINARY_DIR}/package/Lotmend)
set(LOTMEND_PACKAGE_FILES ${LOTMEND_PACKAGE_FOLDER}/lotmend.exe
    ${LOTMEND_PACKAGE_FOLDER}/lotmend-clean.exe ${LOTMEND_PACKAGE_FOLDER}/README.txt)
add_custom_command(OUTPUT ${LOTMEND_PACKAGE_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LOTMEND_PACKAGE_FOLDER}
  COMMAND ${CMAKE_STRIP} -o ${LOTMEND_PACKAGE_FOLDER}/lotmend.exe $<TARGET_FILE:lotmend>
  COMMAND ${CMAKE_STRIP} -o ${LOTMEND_PACKAGE_FOLDER}/lotmend-clean.exe
    $<TARGET_FILE:lotmend-clean>
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/package/README.txt
    ${LOTMEND_PACKAGE_FOLDER}
  DEPENDS lotmend lotmend-clean ${CMAKE_BINARY_DIR}/package/README.txt
  COMMENT "Gathering the Windows package's files"
  VERBATIM)
add_custom_target(lotmend_package_files ALL DEPENDS ${LOTMEND_PACKAGE_FILES})

# The ZIP: the folder as it is (no install step, which would strip the programs once more).
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Lotmend)
set(CPACK_PACKAGE_FILE_NAME Lotmend-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES ${LOTMEND_PACKAGE_FOLDER} .)
include(CPack)

# The installer, packed by makensis (nsis). lotmend_add_setup(<target> <version> <output>)
# makes one of the folder; the tests make one of another version too, to upgrade to.
find_program(LOTMEND_MAKENSIS makensis REQUIRED)
function(lotmend_add_setup target version output)
  set(script ${PROJECT_SOURCE_DIR}/src/win32/Setup.nsi)
  add_custom_command(OUTPUT ${output}
    COMMAND ${LOTMEND_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8 -DVERSION=${version}
      -DPUBLISHER=${LOTMEND_COMPANY} -DCOPYRIGHT=${LOTMEND_COPYRIGHT}
      -DPROGRAMS=${LOTMEND_PACKAGE_FOLDER} -DICON=${LOTMEND_ICON} -DOUTFILE=${output} ${script}
    DEPENDS ${script} ${LOTMEND_PACKAGE_FILES} ${LOTMEND_ICON}
    COMMENT "Making ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
  add_dependencies(${target} lotmend_package_files lotmend_icon)
endfunction()

lotmend_add_setup(setup ${PROJECT_VERSION} ${CMAKE_BINARY_DIR}/Lotmend-${PROJECT_VERSION}-setup.exe)
