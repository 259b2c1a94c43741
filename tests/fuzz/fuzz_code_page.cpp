// The code page 1251 decoder against Python's codec table.
#include <string_view>

#include "CodePage1251.h"
#include "cp1251_python_table.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = DecodeCp1251(std::string_view(reinterpret_cast<const char*>(data), size));
  // One UTF-16 unit per byte: every character of the code page is in the basic plane.
  FUZZ_CHECK(static_cast<size_t>(text.size()) == size);
  for (size_t i = 0; i < size; ++i) FUZZ_CHECK(text.at(static_cast<qsizetype>(i)).unicode() == kPythonCp1251[data[i]]);
  return 0;
}
