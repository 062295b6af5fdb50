# What `cmake --install` puts under the prefix, for programs built on Zam:
#
#   lib/                     the libraries (static archives, or with
#                            ZAM_BUILD_SHARED the import libraries and
#                            libzam_main.a, the process entry; the DLLs go
#                            to bin/)
#   include/zam/             the public headers (include/); the warp
#                            library's headers under include/zam/warp/
#   lib/cmake/Zam/           ZamConfig.cmake, its version file and the
#                            exported targets Zam::zam, Zam::gl,
#                            Zam::dialogs, Zam::controls, Zam::images,
#                            Zam::qv (with Zam::qv_portable) and Zam::warp
#   lib/pkgconfig/           zam.pc and one file per extension (zam-gl.pc,
#                            zam-dialogs.pc, zam-controls.pc, zam-images.pc,
#                            zam-qv.pc, zam-warp.pc)
#
# Only the public headers are on the installed targets' include path: the
# source folders are on it inside this build only.
include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(_zam_exported zam zam_gl zam_dialogs zam_controls zam_images qv qv_win zam_warp)
if(ZAM_BUILD_SHARED)
  list(APPEND _zam_exported zam_main)
  target_link_options(qv PRIVATE ${ZAM_DLL_EXPORT_ALL})
  # Programs import what the DLLs export.
  foreach(_target zam qv)
    target_compile_definitions(${_target} INTERFACE $<INSTALL_INTERFACE:ZAM_DLL>)
  endforeach()
  set(ZAM_PC_CFLAGS " -DZAM_DLL")
  set(_zam_pc_main zam_main)
else()
  set(ZAM_PC_CFLAGS "")
  set(_zam_pc_main)
endif()
set_target_properties(zam_gl PROPERTIES EXPORT_NAME gl)
set_target_properties(zam_dialogs PROPERTIES EXPORT_NAME dialogs)
set_target_properties(zam_controls PROPERTIES EXPORT_NAME controls)
set_target_properties(zam_images PROPERTIES EXPORT_NAME images)
set_target_properties(qv_win PROPERTIES EXPORT_NAME qv)
set_target_properties(qv PROPERTIES EXPORT_NAME qv_portable)
set_target_properties(zam_warp PROPERTIES EXPORT_NAME warp)
foreach(_target IN LISTS _zam_exported)
  target_include_directories(${_target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zam>)
endforeach()
target_include_directories(zam_warp INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zam/warp>)
# The libraries are C++ inside: a program in C alone, linked by the C
# compiler driver, needs the C++ runtime named (a DLL carries its own).
if(NOT ZAM_BUILD_SHARED)
  target_link_libraries(zam INTERFACE $<INSTALL_INTERFACE:stdc++>)
endif()
target_link_libraries(zam_warp INTERFACE $<INSTALL_INTERFACE:stdc++>)

install(TARGETS ${_zam_exported} EXPORT ZamTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB _zam_public_headers ${PROJECT_SOURCE_DIR}/include/*.h)
install(FILES ${_zam_public_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zam)
file(GLOB _zam_warp_headers ${PROJECT_SOURCE_DIR}/warp/*.h)
install(FILES ${_zam_warp_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zam/warp)

set(_zam_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Zam)
install(EXPORT ZamTargets NAMESPACE Zam:: DESTINATION ${_zam_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/install/ZamConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZamConfig.cmake INSTALL_DESTINATION ${_zam_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZamConfigVersion.cmake
  VERSION ${ZAM_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZamConfig.cmake ${PROJECT_BINARY_DIR}/ZamConfigVersion.cmake
  DESTINATION ${_zam_cmake_dir})

# pkg-config: one file per library, each naming the ones it needs.
# zam_pkg_config(FILE LIBRARIES REQUIRES DESCRIPTION SYSTEM_LIBRARIES...)
function(zam_pkg_config file libraries requires description)
  set(ZAM_PC_NAME ${file})
  set(ZAM_PC_DESCRIPTION "${description}")
  set(ZAM_PC_REQUIRES "${requires}")
  set(ZAM_PC_LIBS)
  foreach(_library IN LISTS libraries)
    if(_library)
      string(APPEND ZAM_PC_LIBS " -l${_library}")
    endif()
  endforeach()
  foreach(_library IN LISTS ARGN)
    string(APPEND ZAM_PC_LIBS " -l${_library}")
  endforeach()
  configure_file(${_zam_install_dir}/zam.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${file}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${file}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
set(_zam_install_dir ${CMAKE_CURRENT_LIST_DIR}/install)
zam_pkg_config(zam "zam;${_zam_pc_main}" "" "The Zam toolkit: elements, dialogs and the Windows driver"
  comctl32 comdlg32 shell32 ole32 advapi32 gdi32 user32 kernel32 uuid)
zam_pkg_config(zam-gl zam_gl zam "The Zam GL canvas" opengl32 glu32)
zam_pkg_config(zam-dialogs zam_dialogs zam "The Zam predefined dialogs")
zam_pkg_config(zam-images zam_images zam "The Zam stock images")
zam_pkg_config(zam-qv "qv_win;qv" zam "Qv, the 2D drawing library on Zam elements and images")
zam_pkg_config(zam-controls zam_controls zam-qv "The Zam extra controls: value slider, spin, cbox and split box")
zam_pkg_config(zam-warp zam_warp "" "The portable warp library of Zam")
