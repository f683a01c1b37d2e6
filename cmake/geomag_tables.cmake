# The built-in field models' coefficients as constant tables, made at build
# time by the table maker from the model files in DATA_DIR (the main build and
# the fuzz engine's own build alike).
#
#   skyvane_geomag_tables(<maker target> <data folder> <result variable>)
#
# sets the result to the generated sources.
function(skyvane_geomag_tables maker data_dir result)
  set(tables)
  foreach(model IN ITEMS "igrf14;IGRF14.shc;IGRF-14" "wmm2025;WMM2025.COF;WMM2025")
    list(GET model 0 key)
    list(GET model 1 file)
    list(GET model 2 name)
    set(table ${CMAKE_CURRENT_BINARY_DIR}/${key}_table.cpp)
    add_custom_command(
      OUTPUT ${table}
      COMMAND ${maker} ${data_dir}/geomag/${file} ${key}_model ${name} ${table}
      DEPENDS ${maker} ${data_dir}/geomag/${file}
      COMMENT "Tables of the ${name} model"
      VERBATIM)
    list(APPEND tables ${table})
  endforeach()
  set(${result} ${tables} PARENT_SCOPE)
endfunction()
