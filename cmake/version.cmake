# <maskfield/version.hpp>: the version of project() as constants, generated into the console
# layer's build include directory and installed with its headers, so that every layer and program
# (and a user's) can include it.
set(maskfield_version_include ${PROJECT_BINARY_DIR}/generated/include)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.hpp.in
  ${maskfield_version_include}/maskfield/version.hpp @ONLY)
target_include_directories(maskfield_console PUBLIC
  $<BUILD_INTERFACE:${maskfield_version_include}>)
set_property(GLOBAL APPEND PROPERTY MASKFIELD_INSTALLED_HEADERS ${maskfield_version_include})
