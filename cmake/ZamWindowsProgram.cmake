# zam_add_windows_program(NAME [WIN32] [ICON FILE] [PRODUCT TEXT]
#                         [DESCRIPTION TEXT] [CLASSIC_LOOK] [SYSTEM_CODE_PAGE]
#                         SOURCES...)
#
# Adds the executable NAME from SOURCES, as add_executable does (WIN32: a GUI
# program without a console). On Windows the program also gets what every
# Windows program carries, compiled by the resource compiler into it:
#
#   - an application manifest: Common Controls 6 (visual styles), per-monitor
#     DPI awareness (PerMonitorV2, System where that is unknown), the UTF-8
#     active code page ("A" functions take and give UTF-8) and long paths;
#   - a version resource: PRODUCT (default NAME), DESCRIPTION (default
#     "PRODUCT, built with the Zam toolkit"), and the toolkit's version;
#   - an icon: FILE, default the toolkit's mark (toolkit/images/zam.ico),
#     under the resource name ZAM_PROGRAM (ICON=ZAM_PROGRAM on a dialog).
#
# CLASSIC_LOOK leaves Common Controls 6 out of the manifest (the classic look
# of Windows 2000); SYSTEM_CODE_PAGE leaves the active code page to the
# system's setting. Elsewhere the program is a plain executable, so the same
# call serves a test program that is also built natively.
#
# The version comes from toolkit/core/zam_version.h, the toolkit's only
# definition of it.
include_guard(GLOBAL)

set(_zam_program_dir ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(_zam_program_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(ZAM_VERSION_HEADER ${_zam_program_root}/toolkit/core/zam_version.h)
file(STRINGS ${ZAM_VERSION_HEADER} _zam_version_lines REGEX "^#define ZAM_VERSION_(MAJOR|MINOR|PATCH) ")
foreach(_part MAJOR MINOR PATCH)
  string(REGEX MATCH "ZAM_VERSION_${_part} ([0-9]+)" _match "${_zam_version_lines}")
  if(NOT _match)
    message(FATAL_ERROR "${ZAM_VERSION_HEADER} defines no ZAM_VERSION_${_part}")
  endif()
  set(ZAM_VERSION_${_part} ${CMAKE_MATCH_1})
endforeach()
set(ZAM_VERSION "${ZAM_VERSION_MAJOR}.${ZAM_VERSION_MINOR}.${ZAM_VERSION_PATCH}")
set(_zam_program_default_icon ${_zam_program_root}/toolkit/images/zam.ico)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  enable_language(RC)
endif()

function(zam_add_windows_program name)
  cmake_parse_arguments(ARG "WIN32;CLASSIC_LOOK;SYSTEM_CODE_PAGE" "ICON;PRODUCT;DESCRIPTION" "SOURCES" ${ARGN})
  set(_sources ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  set(_win32)
  if(ARG_WIN32)
    set(_win32 WIN32)
  endif()
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_executable(${name} ${_win32} ${_sources})
    return()
  endif()

  set(ZAM_PROGRAM_NAME ${name})
  set(ZAM_PROGRAM_PRODUCT ${name})
  if(ARG_PRODUCT)
    set(ZAM_PROGRAM_PRODUCT "${ARG_PRODUCT}")
  endif()
  set(ZAM_PROGRAM_DESCRIPTION "${ZAM_PROGRAM_PRODUCT}, built with the Zam toolkit")
  if(ARG_DESCRIPTION)
    set(ZAM_PROGRAM_DESCRIPTION "${ARG_DESCRIPTION}")
  endif()
  set(ZAM_PROGRAM_ICON ${_zam_program_default_icon})
  if(ARG_ICON)
    get_filename_component(ZAM_PROGRAM_ICON "${ARG_ICON}" ABSOLUTE)
  endif()
  # Resource scripts are C: quotes and backslashes in the texts are escaped.
  foreach(_text ZAM_PROGRAM_PRODUCT ZAM_PROGRAM_DESCRIPTION)
    string(REPLACE "\\" "\\\\" ${_text} "${${_text}}")
    string(REPLACE "\"" "\"\"" ${_text} "${${_text}}")
  endforeach()

  set(ZAM_PROGRAM_COMMON_CONTROLS "")
  if(NOT ARG_CLASSIC_LOOK)
    file(READ ${_zam_program_dir}/windows_program_controls.xml ZAM_PROGRAM_COMMON_CONTROLS)
  endif()
  set(ZAM_PROGRAM_CODE_PAGE "")
  if(NOT ARG_SYSTEM_CODE_PAGE)
    set(ZAM_PROGRAM_CODE_PAGE
        "      <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>\n")
  endif()

  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_program)
  set(ZAM_PROGRAM_MANIFEST ${_dir}/${name}.manifest)
  configure_file(${_zam_program_dir}/windows_program.manifest.in ${ZAM_PROGRAM_MANIFEST} @ONLY)
  configure_file(${_zam_program_dir}/windows_program.rc.in ${_dir}/${name}.rc @ONLY)
  add_executable(${name} ${_win32} ${_sources} ${_dir}/${name}.rc)
  # windres does not follow what the script includes: a changed manifest,
  # icon or version rebuilds the resources all the same.
  set_source_files_properties(${_dir}/${name}.rc PROPERTIES
    OBJECT_DEPENDS "${ZAM_PROGRAM_MANIFEST};${ZAM_PROGRAM_ICON};${ZAM_VERSION_HEADER}")
endfunction()
