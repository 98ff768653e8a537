# PDF text: word recall against pdftotext and speed against it, native only (it runs pdftotext).
if(NOT LW_WINDOWS)
  add_executable(bench_pdf_recall pdf/BenchPdfRecall.cpp)
  target_link_libraries(bench_pdf_recall PRIVATE lw_extract_pdf lw_bench_recall lw_bench_timing lw_casemaps lw_platform)
  set_target_properties(bench_pdf_recall PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/pdf")
endif()
