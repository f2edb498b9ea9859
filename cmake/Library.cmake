# zentrova_library(<name> [WINDOWS] <sources>...): a static library of src/, whose
# users include its headers as "folder/file.h"; WINDOWS runs Qt's moc over it.
function(zentrova_library name)
  cmake_parse_arguments(LIBRARY "WINDOWS" "" "" ${ARGN})
  add_library(${name} STATIC ${LIBRARY_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(LIBRARY_WINDOWS)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()
