# The summaries of the reference projects, text and CSV, written byte for byte the same by the
# desktop's korvalin-souhrn and by the core as WebAssembly under Node (souhrn_node); the
# exit codes too. Each criteria file is reported beside the examples' picture with every
# route file, the reference ones and those with faults.
# Usage: cmake -DSRC=<source folder> -DDESKTOP=<korvalin-souhrn> -DNODE=<node>
#              -DWEB=<souhrn_node.js> -DWORK=<scratch folder> -P CompareSummaries.cmake
file(GLOB kriteria "${SRC}/examples/mapa.mpo" "${SRC}/tests/fuzz/corpus/kriteria/*.mpo")
file(GLOB trasy "${SRC}/examples/trasa.mpt" "${SRC}/tests/fuzz/corpus/trasa/*.mpt")
set(picture "${SRC}/examples/mapa.png")
# The width and height of a PNG, big-endian in its header.
file(READ "${picture}" ihdr OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${ihdr}" 0 8 w)
string(SUBSTRING "${ihdr}" 8 8 h)
math(EXPR width "0x${w}")
math(EXPR height "0x${h}")

set(faults 0)
set(compared 0)
foreach(k ${kriteria})
  get_filename_component(name "${k}" NAME_WE)
  set(dir "${WORK}/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${picture}" "${dir}/mapa.png")
  file(COPY_FILE "${k}" "${dir}/mapa.mpo")
  foreach(mode text csv)
    set(flags "")
    if(mode STREQUAL "csv")
      set(flags --csv)
    endif()
    # The desktop program takes the separator of the locale: "." in C.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 LANG=C.UTF-8
                            "${DESKTOP}" ${flags} "${dir}/mapa.png" ${trasy}
                    OUTPUT_FILE "${dir}/${mode}.desktop" ERROR_FILE "${dir}/${mode}.desktop.err"
                    RESULT_VARIABLE desktop_code)
    execute_process(COMMAND "${NODE}" --no-experimental-fetch "${WEB}" ${width} ${height} .
                            ${flags} "${dir}/mapa.png" ${trasy}
                    OUTPUT_FILE "${dir}/${mode}.web" ERROR_FILE "${dir}/${mode}.web.err"
                    RESULT_VARIABLE web_code)
    math(EXPR compared "${compared} + 1")
    if(NOT desktop_code STREQUAL web_code)
      message(SEND_ERROR "${name} (${mode}): exit code ${desktop_code} on the desktop, ${web_code} under Node")
      math(EXPR faults "${faults} + 1")
    endif()
    foreach(stream "" ".err")
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                              "${dir}/${mode}.desktop${stream}" "${dir}/${mode}.web${stream}"
                      RESULT_VARIABLE differ)
      if(differ)
        message(SEND_ERROR "${name} (${mode}): ${dir}/${mode}.desktop${stream} and ${mode}.web${stream} differ")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH trasy routes)
message(STATUS "${compared} runs over ${routes} route files compared, ${faults} differences")
if(compared EQUAL 0)
  message(FATAL_ERROR "no reference projects found under ${SRC}")
endif()
