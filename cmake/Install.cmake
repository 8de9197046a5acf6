# What `cmake --install` puts under its prefix, laid out as Debian lays out its own libraries
# (GNUInstallDirs): the program, the shared library with its SONAME link, the header, a
# pkg-config file and a CMake package (find_package(bridgedraw) gives bridgedraw::bridgedraw), the
# Python module, and the documentation with the example inputs. `cpack -G DEB` makes a Debian
# package of the same files, under /usr.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(BRIDGEDRAW_SUMMARY "bridge construction drawings written as DXF files")

if(TARGET bridgedraw)
  install(TARGETS bridgedraw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS bridgedraw_shared EXPORT bridgedrawTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(BRIDGEDRAW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/bridgedraw)
install(EXPORT bridgedrawTargets NAMESPACE bridgedraw:: DESTINATION ${BRIDGEDRAW_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/bridgedrawConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/bridgedrawConfig.cmake
  ${CMAKE_BINARY_DIR}/bridgedrawConfigVersion.cmake DESTINATION ${BRIDGEDRAW_CMAKE_DIR})

# Debian's python3 looks for modules in lib/python3/dist-packages under /usr (its packages') and in
# lib/python3.<minor>/dist-packages under /usr/local; the install script picks by the prefix.
set(BRIDGEDRAW_PYTHON_MINOR "")
find_program(BRIDGEDRAW_INSTALL_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(BRIDGEDRAW_INSTALL_PYTHON3)
  execute_process(COMMAND ${BRIDGEDRAW_INSTALL_PYTHON3} -c "import sys; print(sys.version_info[1])"
    OUTPUT_VARIABLE BRIDGEDRAW_PYTHON_MINOR OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
# The pkg-config file and the module need the prefix of the install itself, which only the
# install script knows.
configure_file(${CMAKE_SOURCE_DIR}/cmake/install-for-prefix.cmake.in
  ${CMAKE_BINARY_DIR}/install-for-prefix.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/install-for-prefix.cmake)

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# The example's inputs only: a run of the example leaves its drawings and workbook beside them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/example/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
  FILES_MATCHING PATTERN "*.ini" PATTERN "*.tcl" PATTERN "Drawing" EXCLUDE PATTERN "Doc" EXCLUDE)

set(CPACK_PACKAGE_NAME bridgedraw)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${BRIDGEDRAW_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION "A console program and a shared library that compute the \
construction drawings of road bridges (a catenary arch axis, a slab bridge, a steel box girder) \
and write them as ASCII DXF R2000 files, with a coordinate workbook for the arch.")
set(CPACK_PACKAGE_CONTACT "bridgedraw maintainers <maintainers@bridgedraw.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The Depends are the packages of the libraries the program and the library link, as
# dpkg-shlibdeps finds them; the package's own library gets a shlibs file and the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS python3)
# As Debian's own packages are: without debugging symbols.
set(CPACK_STRIP_FILES ON)
include(CPack)
