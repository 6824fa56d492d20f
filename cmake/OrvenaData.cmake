# The hourly weather files of the bundled installation are not kept in the
# repository: each locality's file is synthesised from its GDR.TXT record once
# the sample installation has been copied next to the executables (target
# orvena_data). It runs again when the records or orvena-cli change.
set(_orvena_bin ${CMAKE_BINARY_DIR}/bin)
set(_orvena_marca ${_orvena_bin}/meteo/.sintetizado)
add_custom_command(
  OUTPUT ${_orvena_marca}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/data/GDR.TXT ${_orvena_bin}/GDR.TXT
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/data/meteo/LocalidadesCC
          ${_orvena_bin}/meteo/LocalidadesCC
  COMMAND $<TARGET_FILE:orvena-cli> --instalacion ${_orvena_bin} sintetizar --todas --sobrescribir
  COMMAND ${CMAKE_COMMAND} -E touch ${_orvena_marca}
  DEPENDS orvena-cli ${CMAKE_CURRENT_SOURCE_DIR}/data/GDR.TXT
          ${CMAKE_CURRENT_SOURCE_DIR}/data/meteo/LocalidadesCC
  COMMENT "Synthesising the hourly weather files of the sample installation"
  VERBATIM)
add_custom_target(orvena_meteo ALL DEPENDS ${_orvena_marca})
add_dependencies(orvena_meteo orvena_data)
