#pragma once
// Windows code page 1251 (Cyrillic) text to Unicode, for the texts the program
// keeps as 1251 bytes.

#include <QString>
#include <string_view>

// Bytes 0x00..0x7F are ASCII; the one byte with no character in the code page
// (0x98) becomes U+FFFD.
QString DecodeCp1251(std::string_view bytes);
