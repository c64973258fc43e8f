# maskfield_install_configured(TEMPLATE DESTINATION COMPONENT <component> [COMPRESS]): installs
# TEMPLATE (its name without ".in") into DESTINATION under the prefix, as part of <component>, its
# @VARIABLES@ replaced by the build's values, and @MASKFIELD_PREFIX@ by the prefix it is installed
# into. That prefix is only known at install time (`cmake --install --prefix`, or /usr inside the
# Debian package), so the second replacement is made then, into a directory of that prefix's own,
# so that two installs at once do not meet. COMPRESS installs it gzipped, as name.gz (manual
# pages), without a name or time stamp in the gzip header, so that it is the same every time.
find_program(MASKFIELD_GZIP gzip)
function(maskfield_install_configured template destination)
  cmake_parse_arguments(PARSE_ARGV 2 configured "COMPRESS" "COMPONENT" "")
  if(configured_UNPARSED_ARGUMENTS OR NOT configured_COMPONENT)
    message(FATAL_ERROR "maskfield_install_configured(${template}): COMPONENT is needed, and "
      "'${configured_UNPARSED_ARGUMENTS}' is unexpected")
  endif()
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  set(stage ${PROJECT_BINARY_DIR}/configured/${name}.in)
  set(MASKFIELD_PREFIX "@MASKFIELD_PREFIX@")  # left for the install-time pass
  configure_file(${template} ${stage} @ONLY)
  set(compress "")
  if(configured_COMPRESS AND MASKFIELD_GZIP)
    set(compress "
      execute_process(COMMAND \"${MASKFIELD_GZIP}\" -9nf \"\${_maskfield_file}\"
        COMMAND_ERROR_IS_FATAL ANY)
      set(_maskfield_file \"\${_maskfield_file}.gz\")")
  endif()
  install(CODE "
    set(MASKFIELD_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    string(MD5 _maskfield_tag \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(_maskfield_file \"${PROJECT_BINARY_DIR}/configured/\${_maskfield_tag}/${name}\")
    configure_file(\"${stage}\" \"\${_maskfield_file}\" @ONLY)${compress}
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE
      FILES \"\${_maskfield_file}\")" COMPONENT ${configured_COMPONENT})
endfunction()
