# Writes SITE/sw.js, the site's service worker, named after a hash of the site's files, so that a
# build whose files differ in any byte has a worker of its own and replaces the old one whole:
#   cmake -DSITE=build-web/site -P web/stamp_worker.cmake
set(site_files index.html drelk-keypad.js drelk-web.js drelk.js drelk.wasm LIB1AN.PSL LIB1BN.PSL
    manifest.webmanifest icon-192.png icon-512.png README.html)
set(hashes "")
set(DRELK_SITE_FILES "")
foreach(name ${site_files})
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "${SITE}/${name} is missing: the site is not complete")
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  if(DRELK_SITE_FILES)
    string(APPEND DRELK_SITE_FILES ", ")
  endif()
  string(APPEND DRELK_SITE_FILES "\"${name}\"")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 DRELK_BUILD)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${SITE}/sw.js @ONLY)
