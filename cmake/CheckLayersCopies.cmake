# The layers check must fail on a copy of a presentation's text planted in a front-end, and
# pass on the same tree without it: each case plants one line in a copy of the sources.
# Usage: cmake -DSRC=<source folder> -DWORK=<scratch folder> -DCHECK=<CheckLayers.cmake> -P CheckLayersCopies.cmake
set(cases
  "ui/route/comparison.cpp|const char* kText = \"Porovnat lze nejvýše tři další trasy. Některou nejprve odeberte.\""
  "ui/summary/summarypanel.cpp|// \"Cena za výstavbu cesty\" is the widest"
  "print/zprava.cpp|const QString kNadpis = QStringLiteral(\"Souhrnná kalkulace\")"
  "web/korvalin_web.cpp|lines.emplace_back(\"Srovnání s nejlevnější nalezenou trasou:\")"
  "cli/korvalin_souhrn.cpp|err << \"Měřítko mapy není zadáno.\\n\""
  "web/page/report.js|ends.append(diamond, 'Start a cíl')"
  "web/page/index.html|<h2 class=\"novaStrana\">Souhrnná kalkulace</h2>"
)

function(run_check tree expect_fail label)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${tree} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(expect_fail AND rc EQUAL 0)
    message(FATAL_ERROR "The layers check passed a planted copy in ${label}")
  elseif(NOT expect_fail AND NOT rc EQUAL 0)
    message(FATAL_ERROR "The layers check fails on the sources as they are:\n${out}")
  endif()
  if(expect_fail AND NOT out MATCHES "${label}: \"")
    message(FATAL_ERROR "The layers check failed but did not name ${label}:\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(COPY "${SRC}/" DESTINATION "${WORK}")
run_check("${WORK}" FALSE "")
foreach(c ${cases})
  string(FIND "${c}" "|" bar)
  string(SUBSTRING "${c}" 0 ${bar} file)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${c}" ${from} -1 line)
  file(READ "${WORK}/${file}" original)
  file(APPEND "${WORK}/${file}" "\n${line}\n")
  run_check("${WORK}" TRUE "${file}")
  file(WRITE "${WORK}/${file}" "${original}")
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "The layers check finds every planted copy")
