# Installs the build into PREFIX and checks what a desktop needs of it.
# Usage: cmake -DBUILD=<build dir> -DPREFIX=<scratch dir> -DAPP_ID=<id> -DMAPGEN=<0|1> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(share "${PREFIX}/share")
set(expected
    bin/korvalin bin/korvalin-souhrn
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/mime/packages/${APP_ID}.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/icons/hicolor/48x48/apps/${APP_ID}.png
    share/icons/hicolor/256x256/apps/${APP_ID}.png
    share/korvalin/examples/mapa.png share/korvalin/examples/mapa.mpo
    share/korvalin/examples/trasa.mpt
    share/korvalin/napoveda/01-obsah.html share/korvalin/napoveda/06-zpravy.html)
if(MAPGEN)
  list(APPEND expected bin/korvalin-mapgen)
endif()
foreach(f ${expected})
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "missing from the installed tree: ${f}")
  endif()
endforeach()

# The installed program itself answers.
execute_process(COMMAND "${PREFIX}/bin/korvalin" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Korvalin [0-9]")
  message(FATAL_ERROR "korvalin --version: ${rc} ${out}")
endif()

file(READ "${share}/applications/${APP_ID}.desktop" desktop)
foreach(line "Exec=korvalin %F" "Icon=${APP_ID}" "MimeType=" "Categories=Education;Geography;")
  string(FIND "${desktop}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()
file(READ "${share}/mime/packages/${APP_ID}.xml" mime)
foreach(glob "*.mpo" "*.mpt")
  string(FIND "${mime}" "pattern=\"${glob}\"" at)
  if(at LESS 0)
    message(FATAL_ERROR "MIME description lacks ${glob}")
  endif()
endforeach()

function(validate tool)
  find_program(exe ${tool})
  if(NOT exe)
    message(STATUS "${tool} not found; not run")
    return()
  endif()
  execute_process(COMMAND ${exe} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${tool} ${ARGN}:\n${out}")
  endif()
  unset(exe CACHE)
endfunction()
validate(desktop-file-validate "${share}/applications/${APP_ID}.desktop")
validate(appstreamcli validate --no-net "${share}/metainfo/${APP_ID}.metainfo.xml")
# Compiling the MIME database into the scratch tree fails on a malformed description.
validate(update-mime-database "${share}/mime")
file(REMOVE_RECURSE "${PREFIX}")
