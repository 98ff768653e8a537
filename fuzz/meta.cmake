# One fuzz target per metadata reader, from one harness.
set(_lw_meta_readers id3 flac riff mp4 matroska asf exif)
set(_lw_meta_index 1)
foreach(_lw_reader IN LISTS _lw_meta_readers)
  lw_add_fuzzer(meta_${_lw_reader} SOURCES MetaFuzz.cpp LIBS lw_extract_meta)
  target_compile_definitions(fuzz_meta_${_lw_reader} PRIVATE LW_META_FUZZ_READER=${_lw_meta_index})
  math(EXPR _lw_meta_index "${_lw_meta_index} + 1")
endforeach()
