# DOCX, ODT and EPUB text: word recall and speed against docx2txt, odt2txt and unzip + sed,
# native only (it runs those tools). One command for the whole table: bash bench/extract/run.sh
if(NOT LW_WINDOWS)
  add_executable(bench_extract extract/ExtractBench.cpp)
  target_link_libraries(bench_extract PRIVATE lw_extract lw_bench_recall lw_bench_timing)
  set_target_properties(bench_extract PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/extract")
endif()
