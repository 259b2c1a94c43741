#include "TData.h"

#include <charconv>
#include <cmath>
#include <utility>

TData::TData(const TData& other)
    : data_type(other.data_type),
      idata(other.idata),
      sdata(other.sdata),
      rdata(other.rdata),
      ldata(other.ldata ? std::make_unique<TData>(*other.ldata) : nullptr) {}

TData& TData::operator=(const TData& other) {
  if (this != &other) {
    TData copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TData::~TData() {
  // Unlink the chain iteratively so a very long chain cannot exhaust the stack.
  std::unique_ptr<TData> next = std::move(ldata);
  while (next) next = std::move(next->ldata);
}

TData TData::Int(int32_t value) {
  TData d;
  d.data_type = data_int;
  d.idata = value;
  return d;
}

TData TData::Str(std::string value) {
  TData d;
  d.data_type = data_str;
  d.sdata = std::move(value);
  return d;
}

TData TData::Real(double value) {
  TData d;
  d.data_type = data_real;
  d.rdata = value;
  return d;
}

void TData::Append(TData value) {
  TData* last = this;
  while (last->ldata) last = last->ldata.get();
  last->ldata = std::make_unique<TData>(std::move(value));
}

void TData::PopFront() {
  if (ldata) {
    std::unique_ptr<TData> next = std::move(ldata);
    *this = std::move(*next);
  } else {
    *this = TData();
  }
}

int32_t ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    i = 1;
  }
  // Unsigned arithmetic: the reading wraps at 32 bits instead of overflowing.
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t RoundToInt32(long double value) {
  if (!std::isfinite(value)) return 0;
  long double r = std::nearbyint(value);  // default rounding mode: halves to even
  r = std::fmod(r, 4294967296.0L);
  if (r < 0) r += 4294967296.0L;
  return static_cast<int32_t>(static_cast<uint32_t>(r));
}

int32_t ToInteger(const TData& data) {
  switch (data.data_type) {
    case data_int: return data.idata;
    case data_str: return ParseDecimal(data.sdata);
    case data_real: return RoundToInt32(data.rdata);
    default: return 0;
  }
}

std::string RealToText(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return {};
  return std::string(buf, end);
}

std::string ToText(const TData& data) {
  switch (data.data_type) {
    case data_int: return std::to_string(data.idata);
    case data_str: return data.sdata;
    case data_real: return RealToText(data.rdata);
    default: return {};
  }
}

bool ToBool(const TData& data) { return !(data.data_type == data_int && data.idata == 0); }
