# Run by `cmake --install` before it copies a component: every file in drelk_built_files must have
# been built, else the install stops, naming them and the build that makes them.
set(missing "")
foreach(file IN LISTS drelk_built_files)
  if(NOT EXISTS "${file}")
    string(APPEND missing "\n  ${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "drelk: not built yet:${missing}\n"
                      "Build everything first (only what is missing is built): cmake --build ${drelk_build_folder}")
endif()
