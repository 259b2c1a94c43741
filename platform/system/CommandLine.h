#pragma once
// The program's command line: argument 1 as the entry code sees it, and the
// tokeniser for a raw (untokenised) command line as Windows hands it over.

#include <string>
#include <string_view>
#include <vector>

// Splits a raw command line into tokens. Tokens are separated by runs of
// characters with codes 1 to 32. A double quote opens a stretch that runs to the
// next double quote (or to the end of the line) and belongs to the token it stands
// in, separators included. A pair of double quotes where a new token would begin
// is skipped, so `a "" b` has the tokens a and b. Quote characters are kept in the
// token exactly as written; only StripArgumentQuotes removes a surrounding pair.
// A NUL character ends the line, as it ends the platform's C string.
// Token 0 is the program path as typed.
std::vector<std::string> SplitCommandLine(std::string_view line);

// A token of at least 2 characters that both begins and ends with a double quote
// loses these two quotes; every other token is returned unchanged.
std::string StripArgumentQuotes(std::string_view token);

// Argument 1 of an already split command line (argv[1]) with the quote rule
// applied; the empty text when there is no argument 1.
std::string Argument1(int argc, const char* const* argv);
inline std::string Argument1(int argc, char** argv) {
  return Argument1(argc, const_cast<const char* const*>(argv));
}

// Argument 1 of a raw command line.
std::string Argument1(std::string_view rawLine);
