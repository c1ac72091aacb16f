# Writes the man page of the build from doc/drelk.1: the installed folders, and the names of the
# calculators as the built drelk lists them (`drelk solve --list`), so the page never lists a
# calculator drelk does not have.
# cmake -DDRELK=... -DIN=... -DOUT=... -DDATADIR=... -DCMAKE_INSTALL_FULL_DATADIR=...
#       -DCMAKE_INSTALL_FULL_LIBDIR=... -DCMAKE_INSTALL_LIBDIR=... -P man_page.cmake
execute_process(COMMAND ${DRELK} solve --list OUTPUT_VARIABLE list RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${DRELK} solve --list failed: ${status}")
endif()
string(REGEX MATCHALL "(^|\n)[a-z0-9-]+" names "${list}")
set(SOLVE_CALCULATORS "")
list(LENGTH names count)
set(index 0)
foreach(name ${names})
  string(STRIP "${name}" name)
  string(REPLACE "-" "\\-" name "${name}")
  math(EXPR index "${index} + 1")
  if(index EQUAL count)
    string(APPEND SOLVE_CALCULATORS "and\n.B ${name}")
  else()
    string(APPEND SOLVE_CALCULATORS ".BR ${name} ,\n")
  endif()
endforeach()
configure_file(${IN} ${OUT} @ONLY)
