# PDF reader: tokens and objects (with inflation and character maps), and whole files to text.
# Seeds: fuzz/corpus/pdf_tokens and fuzz/corpus/pdf_text, made from tests/fixtures/pdf.
lw_add_fuzzer(pdf_tokens SOURCES PdfTokensFuzz.cpp LIBS lw_extract_pdf)
lw_add_fuzzer(pdf_text SOURCES PdfTextFuzz.cpp LIBS lw_extract_pdf)
