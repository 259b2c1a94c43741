/*
 * Implements a value that holds a null, integer, text or real and may head a singly linked chain
 * of further values. The head owns the rest through its link and caches a pointer to the last
 * value, so copying, moving, appending and popping must keep link and cache in step. The
 * conversions at the end read the first value alone, choosing by its type tag.
 */
#include "TData.h"

#include <charconv>
#include <cmath>
#include <utility>

// Each value is unlinked from the rest before it goes, so no destructor ever has a
// chain to follow.
void TData::ReleaseChain(std::unique_ptr<TData> next) {
  while (next) next = std::move(next->ldata.next_);
}

void TData::AssignFirst(const TData& other) {
  data_type = other.data_type;
  idata = other.idata;
  sdata = other.sdata;
  rdata = other.rdata;
}

TData::TData(const TData& other) {
  AssignFirst(other);
  TData* last = this;
  for (const TData* p = other.ldata.get(); p != nullptr; p = p->ldata.get()) {
    last->ldata.next_ = std::make_unique<TData>();
    last = last->ldata.next_.get();
    last->AssignFirst(*p);
  }
  tail_ = last == this ? nullptr : last;
}

// The copy is complete before this value changes, so a failed allocation leaves the old chain
// intact.
TData& TData::operator=(const TData& other) {
  if (this != &other) {
    TData copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TData::TData(TData&& other) noexcept
    : data_type(other.data_type),
      idata(other.idata),
      sdata(std::move(other.sdata)),
      rdata(other.rdata),
      tail_(std::exchange(other.tail_, nullptr)) {
  ldata.next_ = std::move(other.ldata.next_);
}

TData& TData::operator=(TData&& other) noexcept {
  if (this != &other) {
    // The old chain is set aside and released last, because other may itself be a value inside it.
    std::unique_ptr<TData> old = std::move(ldata.next_);
    data_type = other.data_type;
    idata = other.idata;
    sdata = std::move(other.sdata);
    rdata = other.rdata;
    ldata.next_ = std::move(other.ldata.next_);
    tail_ = std::exchange(other.tail_, nullptr);
    ReleaseChain(std::move(old));
  }
  return *this;
}

TData::~TData() { ReleaseChain(std::move(ldata.next_)); }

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
  TData* last = tail_ != nullptr ? tail_ : this;
  // Read before the move below, which clears it. Appending C, D to A, B makes D the tail;
  // appending C alone leaves this null, so the new node becomes the tail.
  TData* valueTail = value.tail_;
  last->ldata.next_ = std::make_unique<TData>(std::move(value));
  TData* added = last->ldata.next_.get();
  added->tail_ = nullptr;
  tail_ = valueTail != nullptr ? valueTail : added;
}

void TData::PopFront() {
  if (!ldata.next_) {
    *this = TData();
    return;
  }
  std::unique_ptr<TData> second = std::move(ldata.next_);
  // Saved because the move assignment overwrites it with the second value's null. From A, B, C the
  // tail stays C; from A, B it becomes null.
  TData* const tail = tail_;
  *this = std::move(*second);
  // The last value stays where it is, unless the second value was the last one.
  tail_ = ldata.next_ ? tail : nullptr;
}

// Text without leading digits gives 0; "-12x" gives -12 and "4294967297" wraps to 1.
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

int32_t RoundToInt32(double value) {
  if (!std::isfinite(value)) return 0;
  double r = std::nearbyint(value);  // default rounding mode: halves to even
  r = std::fmod(r, 4294967296.0);
  // fmod keeps the sign of its dividend, so a negative remainder is shifted into unsigned range
  // before the cast: -1 becomes 4294967295, which reads back as -1.
  if (r < 0) r += 4294967296.0;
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

// Only the integer 0 is false: null, real 0.0 and the text "0" all count as true.
bool ToBool(const TData& data) { return !(data.data_type == data_int && data.idata == 0); }
