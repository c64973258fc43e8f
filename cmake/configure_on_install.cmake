# maskfield_install_configured(TEMPLATE DESTINATION): installs TEMPLATE (its name without ".in")
# into DESTINATION under the prefix, its @VARIABLES@ replaced by the build's values, and
# @MASKFIELD_PREFIX@ by the prefix it is installed into. That prefix is only known at install time
# (`cmake --install --prefix`, or /usr inside the Debian package), so the second replacement is
# made then, into a directory of that prefix's own, so that two installs at once do not meet.
function(maskfield_install_configured template destination)
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  set(stage ${PROJECT_BINARY_DIR}/configured/${name}.in)
  set(MASKFIELD_PREFIX "@MASKFIELD_PREFIX@")  # left for the install-time pass
  configure_file(${template} ${stage} @ONLY)
  install(CODE "
    set(MASKFIELD_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    string(MD5 _maskfield_tag \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(_maskfield_file \"${PROJECT_BINARY_DIR}/configured/\${_maskfield_tag}/${name}\")
    configure_file(\"${stage}\" \"\${_maskfield_file}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE
      FILES \"\${_maskfield_file}\")")
endfunction()
