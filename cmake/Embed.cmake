# zentrova_embed(<target> <symbol> <file> [DEPENDS <targets>...])
# Puts the bytes of <file> into <target> as <symbol>_begin / <symbol>_end, without
# going through a hex dump: the assembler includes the file as it is.
function(zentrova_embed target symbol file)
  cmake_parse_arguments(EMBED "" "" "DEPENDS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp)
  file(WRITE ${out}.in "// Generated: embeds ${file}\n"
    "__asm__(\".section .rodata\\n\"\n"
    "        \".balign 16\\n\"\n"
    "        \".global ${symbol}_begin\\n\"\n"
    "        \".type ${symbol}_begin, @object\\n\"\n"
    "        \"${symbol}_begin:\\n\"\n"
    "        \".incbin \\\"@EMBED_FILE@\\\"\\n\"\n"
    "        \".global ${symbol}_end\\n\"\n"
    "        \".type ${symbol}_end, @object\\n\"\n"
    "        \"${symbol}_end:\\n\"\n"
    "        \".byte 0\\n\"\n"
    "        \".section .note.GNU-stack,\\\"\\\",@progbits\\n\"\n"
    "        \".text\\n\");\n")
  set(EMBED_FILE ${file})
  configure_file(${out}.in ${out} @ONLY)
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${file}")
  target_sources(${target} PRIVATE ${out})
  if(EMBED_DEPENDS)
    add_dependencies(${target} ${EMBED_DEPENDS})
  endif()
endfunction()
