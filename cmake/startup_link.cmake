# drelk's link in the shipped builds: LLVM's linker, which places the functions and tables a start
# uses side by side (cmake/startup_order.txt, written by scripts/startup_order.sh), and, from lld 15
# on, packs the relative relocations (RELR): about 1 kB that a start reads instead of 100 kB, since
# a position-independent program holds one relocation for each pointer in its tables. lld 14,
# Debian 12's ld.lld, packs them too but does not ask for glibc's GLIBC_ABI_DT_RELR version, so a
# newer lld is taken where one is installed (lld-15) and lld 14 links without packing. g++ finds the
# linker as "ld.lld" in the folder given with -B.
find_program(DRELK_LLVM_LINKER NAMES ld.lld-16 ld.lld-15 ld.lld)
if(NOT DRELK_LLVM_LINKER)
  return()
endif()
set(drelk_linker_folder ${PROJECT_BINARY_DIR}/linker)
file(MAKE_DIRECTORY ${drelk_linker_folder})
file(CREATE_LINK ${DRELK_LLVM_LINKER} ${drelk_linker_folder}/ld.lld SYMBOLIC)
target_link_options(drelk PRIVATE -B${drelk_linker_folder}/ -fuse-ld=lld
                    -Wl,--symbol-ordering-file=${PROJECT_SOURCE_DIR}/cmake/startup_order.txt
                    -Wl,--no-warn-symbol-ordering)
set_property(TARGET drelk APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/startup_order.txt)

# Packed relocations need lld 15 or later and, where drelk runs, glibc 2.36 or later (the version
# the program then asks for; a version without symbols, which dpkg-shlibdeps does not see, so the
# package names it: cmake/package.cmake).
option(DRELK_PACKED_RELOCATIONS "Pack drelk's relative relocations (lld 15 or later, glibc 2.36 or later)" ON)
execute_process(COMMAND ${DRELK_LLVM_LINKER} --version OUTPUT_VARIABLE drelk_lld_version ERROR_QUIET)
string(REGEX MATCH "LLD ([0-9]+)" drelk_lld_version "${drelk_lld_version}")
set(drelk_lld_major "${CMAKE_MATCH_1}")
include(CheckCXXSourceCompiles)
check_cxx_source_compiles(
  "#include <features.h>
  #if !(__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 36))
  #error glibc reads packed relocations from 2.36 on
  #endif
  int main() { return 0; }"
  DRELK_GLIBC_READS_RELR)
if(DRELK_PACKED_RELOCATIONS AND drelk_lld_major GREATER_EQUAL 15 AND DRELK_GLIBC_READS_RELR)
  target_link_options(drelk PRIVATE -Wl,-z,pack-relative-relocs)
  set(DRELK_PACKS_RELOCATIONS ON)
  message(STATUS "drelk links with ${DRELK_LLVM_LINKER} (lld ${drelk_lld_major}), its relocations packed")
else()
  message(STATUS "drelk links with ${DRELK_LLVM_LINKER} (lld ${drelk_lld_major})")
endif()
