# `make package`: one Debian package (CPack) of everything `cmake --install` puts in place: the
# two programs, the libraries and their headers, the CMake and pkg-config files, the manual pages
# and the shell completions, for /usr.
if(NOT MASKFIELD_INSTALL OR NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(MASKFIELD_PACKAGE_MAINTAINER "maskfield maintainers <maintainers@maskfield.invalid>"
  CACHE STRING "The Debian package's maintainer, as Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME maskfield)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "formatted-input field editors, a demonstration and masked fields for shell scripts")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "maskfield edits text under a format mask, such as (999) 999-9999, and numbers typed right to\n"
  "left against a fixed decimal point, in the terminal. The package holds maskfield-prompt, which\n"
  "asks for masked fields from shell scripts, the maskfield demonstration, and the C++20 static\n"
  "libraries with their headers, CMake package and pkg-config file.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${MASKFIELD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MASKFIELD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install scripts see /usr as the prefix (and the staging directory as DESTDIR), so that the
# pkg-config file and the manual pages name the package's real paths.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
# What the programs need at run time comes from the libraries they are linked with
# (dpkg-shlibdeps); building with the static libraries also needs the headers of theirs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libncurses-dev, libre2-dev, libutf8proc-dev, pkg-config")

include(CPack)
