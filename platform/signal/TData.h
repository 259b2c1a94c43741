#pragma once
// The value that travels along a link and that a data point hands back.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum : uint8_t {
  data_null = 0,
  data_int = 1,
  data_str = 2,
  data_real = 7,
};

struct TData {
  uint8_t data_type = data_null;
  int32_t idata = 0;
  std::string sdata;
  double rdata = 0.0;
  // The rest of a chain of values; every point of this program reads only the first.
  std::unique_ptr<TData> ldata;

  TData() = default;
  TData(const TData& other);
  TData& operator=(const TData& other);
  TData(TData&&) noexcept = default;
  TData& operator=(TData&&) noexcept = default;
  ~TData();

  static TData Int(int32_t value);
  static TData Str(std::string value);
  static TData Real(double value);

  bool IsNull() const { return data_type == data_null; }
  // Appends a value at the end of the chain.
  void Append(TData value);
  // Drops the first value: the chain's second value (or the empty value) takes its place.
  void PopFront();
};

// Decimal reading of a text: one optional sign as the very first character, digits up
// to the first non-digit, no white space skipped; 32-bit arithmetic that wraps.
int32_t ParseDecimal(std::string_view text);

// Nearest integer, halves to even, keeping the low 32 bits; not-a-number and infinities give 0.
int32_t RoundToInt32(long double value);

int32_t ToInteger(const TData& data);
std::string ToText(const TData& data);
bool ToBool(const TData& data);
// The platform's real-to-text rule: the shortest text that reads back as the same double.
std::string RealToText(double value);
