# Install rules, the CMake package config and the Debian package.
#
# The program folder (VANTREL_INSTALL_PREFIX, the default install prefix) holds the shipped
# binaries side by side, as the update installer expects: VantrelZelt, libVantrel.so,
# VTOmaha, VTOpener and the language modules libVantrel<LANG>.so. Beside them:
#   include/vantrel/            the engine's public headers
#   lib/cmake/Vantrel/          the package config: find_package(Vantrel) gives Vantrel::Vantrel
#   examples/forecast_csv       the main job, with its data in examples/data/
# Programs find libVantrel.so through their run path ($ORIGIN), so the folder can be moved.

include(CMakePackageConfigHelpers)

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "${VANTREL_INSTALL_PREFIX}" CACHE PATH "Install prefix" FORCE)
endif()

set(program_targets "")
foreach(target IN ITEMS VantrelZelt Vantrel VTOmaha VTOpener VantrelEnU VantrelChS VantrelRus)
  if(TARGET ${target})
    list(APPEND program_targets ${target})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()

install(TARGETS ${program_targets} EXPORT VantrelTargets
        RUNTIME DESTINATION . LIBRARY DESTINATION . INCLUDES DESTINATION include)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/engine/include/vantrel" DESTINATION include)

install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION lib/cmake/Vantrel)
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/VantrelConfig.cmake.in"
                              "${PROJECT_BINARY_DIR}/VantrelConfig.cmake" INSTALL_DESTINATION lib/cmake/Vantrel)
write_basic_package_version_file("${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/VantrelConfig.cmake" "${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake"
        DESTINATION lib/cmake/Vantrel)

if(TARGET forecast_csv)
  set_target_properties(forecast_csv PROPERTIES INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS forecast_csv RUNTIME DESTINATION examples)
  install(FILES "${PROJECT_SOURCE_DIR}/examples/data/monthly_series.csv" DESTINATION examples/data)
endif()

# cpack -G DEB in the build folder makes the package; the packages the binaries need are
# found by dpkg-shlibdeps from the binaries themselves.
set(CPACK_PACKAGE_NAME "vantrel")
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_CONTACT "Vantrel packaging <packaging@vantrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Statistical demand forecasting of many time series at once")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "${VANTREL_INSTALL_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries dpkg-shlibdeps finds: the icon theme the ribbon shows its pictures from.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tango-icon-theme, fonts-symbola")
# The Chinese module's characters need a CJK font, and the toolkit's own texts its catalogues
# in the user-interface language; English runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, wx3.2-i18n")
# libVantrel.so comes with the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_CURRENT_BINARY_DIR}/engine")
include(CPack)
