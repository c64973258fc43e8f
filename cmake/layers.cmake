# How a layer and a program are declared, so that each folder's CMakeLists.txt says only what is
# its own: its sources and the layers it stands on.
# Libraries go in the multiarch directory where the compiler names one (lib/x86_64-linux-gnu on
# Debian), which the dynamic linker, pkg-config and find_package search under any prefix.
# A value of the user's own stays; so does GNUInstallDirs' plain "lib" of an older build directory
# be replaced, which its help text tells apart from the user's.
get_property(maskfield_libdir_help CACHE CMAKE_INSTALL_LIBDIR PROPERTY HELPSTRING)
if(PROJECT_IS_TOP_LEVEL AND CMAKE_LIBRARY_ARCHITECTURE AND (NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR}
    OR (CMAKE_INSTALL_LIBDIR STREQUAL "lib" AND maskfield_libdir_help STREQUAL
      "Object code libraries (lib)")))
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH
    "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE} by default)" FORCE)
endif()
include(GNUInstallDirs)

# maskfield_add_layer(<name> [INSTALL] SOURCES <file>... [LINKS <target>...]
#                     [PRIVATE_LINKS <target>...])
#
# The library maskfield_<name>, also known as maskfield::<name>: static, or shared with
# -DBUILD_SHARED_LIBS=ON (then with the SONAME of the major version, libmaskfield_<name>.so.4),
# and position-independent either way, so that it can go into a user's shared library. Its public headers are in
# include/maskfield/<folder>/ of the calling folder, included as <maskfield/<folder>/...>; those in
# include/maskfield/<folder>/internal/ are for maskfield's own code and tests and are never
# installed. LINKS are the layers below it, which its users see too. The headers are C++20, so
# whoever links the library gets that standard with it. INSTALL puts the library and its public
# headers in the package that find_package(maskfield) finds; a library without INSTALL is
# maskfield's own (the programs' logic), always static so that the installed programs need
# nothing uninstalled, and is not built when maskfield is a subproject unless something asks.
function(maskfield_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "INSTALL" "" "SOURCES;LINKS;PRIVATE_LINKS")
  if(layer_UNPARSED_ARGUMENTS OR NOT layer_SOURCES)
    message(FATAL_ERROR "maskfield_add_layer(${name}): unexpected '${layer_UNPARSED_ARGUMENTS}'"
      " or no SOURCES")
  endif()
  set(target maskfield_${name})
  if(layer_INSTALL)
    add_library(${target} ${layer_SOURCES})
  else()
    add_library(${target} STATIC ${layer_SOURCES})
  endif()
  add_library(maskfield::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} POSITION_INDEPENDENT_CODE ON
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} PUBLIC ${layer_LINKS}
    PRIVATE ${layer_PRIVATE_LINKS} $<BUILD_INTERFACE:maskfield_warnings>)
  if(layer_INSTALL)
    # A shared library finds the others it links where it is installed itself.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    set_property(GLOBAL APPEND PROPERTY MASKFIELD_INSTALLED_LAYERS ${name})
    set_property(GLOBAL APPEND PROPERTY MASKFIELD_INSTALLED_HEADERS
      ${CMAKE_CURRENT_SOURCE_DIR}/include)
  elseif(NOT PROJECT_IS_TOP_LEVEL)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# maskfield_dependency(<var> <prefix>)
#
# What a layer links of the module that pkg_check_modules(<prefix> ... IMPORTED_TARGET) found,
# stored in <var> for its PRIVATE_LINKS: the shared libraries (PkgConfig::<prefix>) for the
# libraries and whoever uses them; for maskfield's own programs (MASKFIELD_STATIC_DEPENDENCIES,
# which maskfield_add_program sets) the static archives that `pkg-config --static` names, where
# the system has an archive of each of the module's libraries, so that a program maps no shared
# library but the C library's and starts without their relocations. Names without an archive of
# their own beside them (dl, pthread) are the C library's and stay as they are.
function(maskfield_dependency var prefix)
  set(archives)
  set(complete ON)
  foreach(name IN LISTS ${prefix}_STATIC_LIBRARIES)
    find_library(MASKFIELD_${prefix}_${name}_ARCHIVE NAMES lib${name}.a
      HINTS ${${prefix}_STATIC_LIBRARY_DIRS})
    if(MASKFIELD_${prefix}_${name}_ARCHIVE)
      list(APPEND archives ${MASKFIELD_${prefix}_${name}_ARCHIVE})
    elseif(name IN_LIST ${prefix}_LIBRARIES)
      set(complete OFF)
    else()
      list(APPEND archives ${name})
    endif()
  endforeach()
  set(static_dependencies "$<BOOL:$<TARGET_PROPERTY:MASKFIELD_STATIC_DEPENDENCIES>>")
  if(complete AND archives AND NOT TARGET maskfield_static_${prefix})
    add_library(maskfield_static_${prefix} INTERFACE)
    target_link_libraries(maskfield_static_${prefix} INTERFACE ${archives}
      ${${prefix}_STATIC_LDFLAGS_OTHER})
  endif()
  if(TARGET maskfield_static_${prefix})
    set(${var}
      "$<${static_dependencies}:$<BUILD_INTERFACE:maskfield_static_${prefix}>>"
      "$<$<NOT:${static_dependencies}>:PkgConfig::${prefix}>" PARENT_SCOPE)
  else()
    set(${var} PkgConfig::${prefix} PARENT_SCOPE)
  endif()
endfunction()

# maskfield_add_program(<target> SOURCES <file>... LINKS <target>...)
#
# One of maskfield's own programs (the demonstration, the prompt). Over static libraries it
# carries its C++ runtime and the static archives of the libraries' dependencies
# (maskfield_dependency), so that it maps no shared library but the C library's: it starts
# sooner and holds less (the libraries impose nothing of the kind on their users; the sanitizers
# need the runtime shared, to intercept its allocations).
# Inside another project it is built only when asked for.
function(maskfield_add_program target)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;LINKS")
  add_executable(${target} ${program_SOURCES})
  target_link_libraries(${target} PRIVATE ${program_LINKS} maskfield_warnings)
  # Shared libraries of maskfield bring the shared runtime, and a program must not hold a second.
  get_target_property(console_type maskfield_console TYPE)
  if(NOT MASKFIELD_SANITIZE AND console_type STREQUAL "STATIC_LIBRARY")
    # Only the parts of that runtime the program uses: a smaller program.
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
    set_target_properties(${target} PROPERTIES MASKFIELD_STATIC_DEPENDENCIES ON)
  endif()
  # Installed beside shared libraries in a prefix of the user's choice, it finds them there.
  if(console_type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endif()
  if(NOT PROJECT_IS_TOP_LEVEL)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()
