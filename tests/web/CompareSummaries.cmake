# The summaries of the reference projects, text and CSV, written byte for byte the same by the
# desktop's korvalin-souhrn and by the core as WebAssembly under Node (souhrn_node); the
# exit codes too. Each criteria file is reported beside the examples' picture with every
# route file, the reference ones and those with faults; so is each pair of the fuzz seeds
# of the whole run (criteria, a NUL byte, the route).
# Usage: cmake -DSRC=<source folder> -DDESKTOP=<korvalin-souhrn> -DNODE=<node>
#              -DWEB=<souhrn_node.js> -DWORK=<scratch folder> -P CompareSummaries.cmake
set(picture "${SRC}/examples/mapa.png")
# The width and height of a PNG, big-endian in its header.
file(READ "${picture}" ihdr OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${ihdr}" 0 8 w)
string(SUBSTRING "${ihdr}" 8 8 h)
math(EXPR width "0x${w}")
math(EXPR height "0x${h}")

set(faults 0)
set(compared 0)

# A folder with the picture and criteria (the bytes of the file given) beside it.
function(project_folder name criteria_file out)
  set(dir "${WORK}/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${picture}" "${dir}/mapa.png")
  file(COPY_FILE "${criteria_file}" "${dir}/mapa.mpo")
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

function(compare name dir)
  set(trasy ${ARGN})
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
      message(SEND_ERROR "${name} (${mode}): exit code ${desktop_code} on the desktop, "
                         "${web_code} under Node")
      math(EXPR faults "${faults} + 1")
    endif()
    foreach(stream "" ".err")
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                              "${dir}/${mode}.desktop${stream}" "${dir}/${mode}.web${stream}"
                      RESULT_VARIABLE differ)
      if(differ)
        message(SEND_ERROR "${name} (${mode}): ${dir}/${mode}.desktop${stream} and "
                           "${mode}.web${stream} differ")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
  set(compared ${compared} PARENT_SCOPE)
  set(faults ${faults} PARENT_SCOPE)
endfunction()

file(GLOB kriteria "${SRC}/examples/mapa.mpo" "${SRC}/tests/fuzz/corpus/kriteria/*.mpo")
file(GLOB trasy "${SRC}/examples/trasa.mpt" "${SRC}/tests/fuzz/corpus/trasa/*.mpt")
foreach(k ${kriteria})
  get_filename_component(name "${k}" NAME_WE)
  project_folder("${name}" "${k}" dir)
  compare("${name}" "${dir}" ${trasy})
endforeach()

file(GLOB pairs "${SRC}/tests/fuzz/corpus/souhrn/*")
foreach(pair ${pairs})
  get_filename_component(name "${pair}" NAME)
  # The first NUL: "00" at a byte's place in the hex text.
  file(READ "${pair}" hex HEX)
  set(from 0)
  set(nul -1)
  while(nul EQUAL -1)
    string(SUBSTRING "${hex}" ${from} -1 rest)
    string(FIND "${rest}" "00" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${pair}: no NUL byte between the criteria and the route")
    endif()
    math(EXPR at "${from} + ${at}")
    math(EXPR odd "${at} % 2")
    if(odd)
      math(EXPR from "${at} + 1")
    else()
      math(EXPR nul "${at} / 2")
    endif()
  endwhile()
  # Cut by bytes: file(READ) as text would drop the CRs.
  execute_process(COMMAND head -c ${nul} "${pair}" OUTPUT_FILE "${WORK}/${name}.mpo")
  math(EXPR after "${nul} + 2")
  project_folder("seed_${name}" "${WORK}/${name}.mpo" dir)
  execute_process(COMMAND tail -c +${after} "${pair}" OUTPUT_FILE "${dir}/trasa.mpt")
  compare("seed_${name}" "${dir}" "${dir}/trasa.mpt")
endforeach()

list(LENGTH trasy routes)
list(LENGTH pairs seeds)
message(STATUS "${compared} runs compared (${routes} route files, ${seeds} seeds), ${faults} differ")
if(compared EQUAL 0)
  message(FATAL_ERROR "no reference projects found under ${SRC}")
endif()
