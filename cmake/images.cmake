# The image catalogue: art/images.h in the build folder, one named screen::ImageRef per picture
# source (images::kMainMenu for art/A2646-main-menu.txt), written by the packer from the same
# sources as the screen libraries. Code and tests that name a picture link `images`. The browser
# build runs the native packer (DRELK_HOST_TOOLS), as it does for the libraries.
file(GLOB image_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*.txt)
set(image_catalogue_header ${PROJECT_BINARY_DIR}/generated/art/images.h)
if(EMSCRIPTEN)
  set(image_packer ${DRELK_HOST_TOOLS}/drelk_pack)
else()
  set(image_packer $<TARGET_FILE:drelk_pack>)
endif()
add_custom_command(
  OUTPUT ${image_catalogue_header}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated/art
  COMMAND ${image_packer} --catalogue ${image_catalogue_header} ${image_sources}
  DEPENDS ${image_packer} ${image_sources}
  COMMENT "Writing the image catalogue ${image_catalogue_header}"
  VERBATIM)
add_custom_target(image_catalogue DEPENDS ${image_catalogue_header})
add_library(images INTERFACE)
target_include_directories(images INTERFACE ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(images INTERFACE screen)
add_dependencies(images image_catalogue)
