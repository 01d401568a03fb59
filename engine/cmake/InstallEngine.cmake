# What `cmake --install` puts down of the engine for a developer: the headers under include/qv/, the
# shared library (component qvengine) and, with the headers, the static library, the CMake package
# and the pkg-config module (component qvengine-dev). Every path the packages hold is relative to
# where they were installed, so the installed tree can move as a whole.
include(CMakePackageConfigHelpers)

set(QV_ENGINE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quorvel)
set(QV_ENGINE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/engine/qv DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT qvengine-dev FILES_MATCHING PATTERN "*.h")

install(TARGETS qvengine_shared EXPORT QuorvelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qvengine NAMELINK_COMPONENT qvengine-dev)
install(TARGETS qvengine ${QV_ENGINE_MODULE_TARGETS} EXPORT QuorvelTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT qvengine-dev)
install(EXPORT QuorvelTargets NAMESPACE Quorvel:: DESTINATION ${QV_ENGINE_CMAKE_DIR}
        COMPONENT qvengine-dev)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuorvelConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/QuorvelConfig.cmake
                              INSTALL_DESTINATION ${QV_ENGINE_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/QuorvelConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/QuorvelConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/QuorvelConfigVersion.cmake
        DESTINATION ${QV_ENGINE_CMAKE_DIR} COMPONENT qvengine-dev)

# pkg-config finds the prefix from the folder the module lies in.
file(RELATIVE_PATH QV_PKGCONFIG_TO_PREFIX /prefix/${QV_ENGINE_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" QV_PKGCONFIG_TO_PREFIX "${QV_PKGCONFIG_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/qvengine.pc.in ${CMAKE_CURRENT_BINARY_DIR}/qvengine.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qvengine.pc DESTINATION ${QV_ENGINE_PKGCONFIG_DIR}
        COMPONENT qvengine-dev)
