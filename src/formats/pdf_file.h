// Pages written as a PDF file: the standard Helvetica faces, no fonts embedded, text in the
// Windows Latin-1 encoding, so every reader shows it and the file stays small. The bytes depend
// on nothing but the pages (no creation date), so the same pages give the same file.
#pragma once

#include <string>

#include "formats/files.h"
#include "formats/page_document.h"

namespace slatewick {

std::string PdfBytes(const PageDocument& document);

// Written whole or not at all, as every file of the program. On failure *error says why.
bool WritePdfFile(const std::string& path, const PageDocument& document, std::string* error,
                  const WriteSink* sink = nullptr);

}  // namespace slatewick
