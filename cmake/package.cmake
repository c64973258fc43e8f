# `make package`: two Debian packages (CPack) of what `cmake --install` puts in place, for /usr,
# split as Debian splits programs from what building against them needs:
#   maskfield         the programs, their manual pages and shell completions
#   libmaskfield-dev  the headers, the libraries, the CMake and pkg-config files, maskfield(3)
# Each holds /usr/share/doc/<package>/ with the machine-readable copyright, the Debian changelog
# and the project's own, gzipped as Debian's rules ask.
if(NOT MASKFIELD_INSTALL OR NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(MASKFIELD_PACKAGE_MAINTAINER "The maskfield developers <maintainers@maskfield.invalid>"
  CACHE STRING "The Debian packages' maintainer, as Name <address>")

# The copyright file: LICENSE's notice and text, in Debian's format (MIT is "Expat" there; each
# line of the text indented by one space, an empty line written " .").
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE maskfield_license_lines)
list(FILTER maskfield_license_lines EXCLUDE REGEX "^MIT License$")
list(POP_FRONT maskfield_license_lines maskfield_notice)
while(maskfield_notice STREQUAL "")
  list(POP_FRONT maskfield_license_lines maskfield_notice)
endwhile()
string(REGEX REPLACE "^Copyright \\(c\\) " "" MASKFIELD_COPYRIGHT "${maskfield_notice}")
set(MASKFIELD_LICENSE_TEXT "")
foreach(line IN LISTS maskfield_license_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND MASKFIELD_LICENSE_TEXT " ${line}\n")
endforeach()
string(REGEX REPLACE "^( \\.\n)+" "" MASKFIELD_LICENSE_TEXT "${MASKFIELD_LICENSE_TEXT}")
string(REGEX REPLACE "\n$" "" MASKFIELD_LICENSE_TEXT "${MASKFIELD_LICENSE_TEXT}")
set(maskfield_package_files ${PROJECT_BINARY_DIR}/package-files)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${maskfield_package_files}/copyright @ONLY)

# The changelogs, gzipped without a name or time stamp: the same bytes from the same sources. The
# date of the Debian changelog's entry is that of the build (or SOURCE_DATE_EPOCH's).
string(TIMESTAMP MASKFIELD_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
find_program(MASKFIELD_GZIP gzip REQUIRED)
function(maskfield_gzip_into file)
  execute_process(COMMAND ${MASKFIELD_GZIP} -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(component programs development)
  if(component STREQUAL "programs")
    set(MASKFIELD_PACKAGE_NAME maskfield)
  else()
    set(MASKFIELD_PACKAGE_NAME libmaskfield-dev)
  endif()
  set(directory ${maskfield_package_files}/${MASKFIELD_PACKAGE_NAME})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${directory}/changelog.Debian @ONLY)
  maskfield_gzip_into(${directory}/changelog.Debian)
  configure_file(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${directory}/changelog COPYONLY)
  maskfield_gzip_into(${directory}/changelog)
  install(FILES ${maskfield_package_files}/copyright ${directory}/changelog.Debian.gz
    ${directory}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${MASKFIELD_PACKAGE_NAME} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME maskfield)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MASKFIELD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MASKFIELD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install scripts see /usr as the prefix (and the staging directory as DESTDIR), so that the
# pkg-config file and the manual pages name the package's real paths.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
# Directories as Debian has them, whatever the umask of whoever packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs development)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME maskfield)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
  "formatted-input fields for the terminal and for shell scripts\n"
  "maskfield edits text under a format mask, such as (999) 999-9999, and numbers\n"
  "typed right to left against a fixed decimal point, in the terminal, in fields\n"
  "of any script.\n"
  "\n"
  "This package holds maskfield-prompt, which asks for masked fields, choices,\n"
  "secrets and toggles from shell scripts and prints the answers for them to\n"
  "read, and maskfield, a demonstration of the field editors.")
# What the programs need at run time comes from the libraries they are linked with
# (dpkg-shlibdeps).
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libmaskfield-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "formatted-input field editors and forms for the terminal (C++20)\n"
  "maskfield edits text under a format mask, such as (999) 999-9999, and numbers\n"
  "typed right to left against a fixed decimal point, in the terminal, in fields\n"
  "of any script; fields of text, numbers, secrets, choices and toggles go\n"
  "together in forms with checks.\n"
  "\n"
  "This package holds the C++20 libraries with their headers, CMake package and\n"
  "pkg-config file, and the manual page maskfield(3).")
# Building against the libraries needs the headers and libraries of theirs, and the CMake package
# finds them through pkg-config.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libncurses-dev, libre2-dev, libutf8proc-dev, pkg-config")
get_target_property(maskfield_package_type maskfield_console TYPE)
if(maskfield_package_type STREQUAL "SHARED_LIBRARY")
  # The shared libraries themselves are in the programs' package.
  string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ", maskfield (= ${PROJECT_VERSION})")
endif()

foreach(component PROGRAMS DEVELOPMENT)
  string(JOIN "" CPACK_DEBIAN_${component}_DESCRIPTION ${CPACK_DEBIAN_${component}_DESCRIPTION})
endforeach()

include(CPack)
