# How a layer and a program are declared, so that each folder's CMakeLists.txt says only what is
# its own: its sources and the layers it stands on.
include(GNUInstallDirs)

# maskfield_add_layer(<name> [INSTALL] SOURCES <file>... [LINKS <target>...]
#                     [PRIVATE_LINKS <target>...])
#
# The static library maskfield_<name>, also known as maskfield::<name>. Its public headers are in
# include/maskfield/<folder>/ of the calling folder, included as <maskfield/<folder>/...>; those in
# include/maskfield/<folder>/internal/ are for maskfield's own code and tests and are never
# installed. LINKS are the layers below it, which its users see too. The headers are C++20, so
# whoever links the library gets that standard with it. INSTALL puts the library and its public
# headers in the package that find_package(maskfield) finds; a library without INSTALL is
# maskfield's own (the programs' logic) and is not built when maskfield is a subproject unless
# something asks for it.
function(maskfield_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "INSTALL" "" "SOURCES;LINKS;PRIVATE_LINKS")
  if(layer_UNPARSED_ARGUMENTS OR NOT layer_SOURCES)
    message(FATAL_ERROR "maskfield_add_layer(${name}): unexpected '${layer_UNPARSED_ARGUMENTS}'"
      " or no SOURCES")
  endif()
  set(target maskfield_${name})
  add_library(${target} ${layer_SOURCES})
  add_library(maskfield::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} PUBLIC ${layer_LINKS}
    PRIVATE ${layer_PRIVATE_LINKS} $<BUILD_INTERFACE:maskfield_warnings>)
  if(layer_INSTALL)
    set_property(GLOBAL APPEND PROPERTY MASKFIELD_INSTALLED_LAYERS ${name})
    set_property(GLOBAL APPEND PROPERTY MASKFIELD_INSTALLED_HEADERS
      ${CMAKE_CURRENT_SOURCE_DIR}/include)
  elseif(NOT PROJECT_IS_TOP_LEVEL)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# maskfield_add_program(<target> SOURCES <file>... LINKS <target>...)
#
# One of maskfield's own programs (the demonstration, the prompt). It carries its C++ runtime, so
# that it maps no shared libstdc++: a smaller resident set (the libraries impose nothing of the
# kind on their users; the sanitizers need the runtime shared, to intercept its allocations).
# Inside another project it is built only when asked for.
function(maskfield_add_program target)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;LINKS")
  add_executable(${target} ${program_SOURCES})
  target_link_libraries(${target} PRIVATE ${program_LINKS} maskfield_warnings)
  if(NOT MASKFIELD_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(NOT PROJECT_IS_TOP_LEVEL)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()
