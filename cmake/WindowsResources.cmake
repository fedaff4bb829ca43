# What every Windows program of Lotmend carries: the version details (Version.rc.in, from
# the one version and the texts kept here and in the top CMakeLists.txt) and the icon, made
# at build time from the Linux one. lotmend_add_windows_resources(<target> [DESCRIPTION
# <text>]) gives a program both; elsewhere it does nothing.
include_guard(GLOBAL)

if(WIN32)
  enable_language(RC)
  find_program(LOTMEND_RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
  find_program(LOTMEND_ICOTOOL icotool REQUIRED)            # icoutils

  # Windows asks for 16 to 64 pixels at 100 to 200 % (the title bar, the taskbar, Alt+Tab,
  # Explorer's lists) and 256 for Explorer's largest view. That one is kept as PNG, as
  # Windows takes it; the others as bitmaps with alpha, which every Windows reads.
  set(LOTMEND_ICON_SVG ${PROJECT_SOURCE_DIR}/src/qt/desktop/lotmend.svg)
  set(LOTMEND_ICON ${LOTMEND_GENERATED_DIR}/lotmend.ico)
  set(icon_dir ${LOTMEND_GENERATED_DIR}/icon)
  set(render)
  set(bitmaps)
  foreach(size 16 20 24 32 40 48 64 256)
    set(png ${icon_dir}/lotmend-${size}.png)
    list(APPEND render COMMAND ${LOTMEND_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                               ${LOTMEND_ICON_SVG})
    if(size LESS 256)
      list(APPEND bitmaps ${png})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${LOTMEND_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    ${render}
    COMMAND ${LOTMEND_ICOTOOL} -c -o ${LOTMEND_ICON} ${bitmaps} -r ${icon_dir}/lotmend-256.png
    DEPENDS ${LOTMEND_ICON_SVG}
    COMMENT "Making the programs' icon from lotmend.svg"
    VERBATIM)
  add_custom_target(lotmend_icon DEPENDS ${LOTMEND_ICON})
endif()

# DESCRIPTION: what Explorer's details and the Task Manager call the program; the product's
# name when not given.
function(lotmend_add_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
  set(LOTMEND_FILE_DESCRIPTION ${PROJECT_NAME})
  if(DEFINED arg_DESCRIPTION)
    set(LOTMEND_FILE_DESCRIPTION ${arg_DESCRIPTION})
  endif()
  set(LOTMEND_INTERNAL_NAME ${target})
  set(LOTMEND_ORIGINAL_FILENAME ${target}${CMAKE_EXECUTABLE_SUFFIX})
  set(version_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/src/version/Version.rc.in ${version_rc} @ONLY)

  set(icon_rc ${PROJECT_SOURCE_DIR}/src/win32/ProgramIcon.rc)
  target_sources(${target} PRIVATE ${version_rc} ${icon_rc})
  # The resource compiler finds the icon there.
  target_include_directories(${target} PRIVATE
                             $<$<COMPILE_LANGUAGE:RC>:${LOTMEND_GENERATED_DIR}>)
  add_dependencies(${target} lotmend_icon)
  set_source_files_properties(${icon_rc} TARGET_DIRECTORY ${target}
                              PROPERTIES OBJECT_DEPENDS ${LOTMEND_ICON})
endfunction()
