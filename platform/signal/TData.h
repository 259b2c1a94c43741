#pragma once
// The value that travels along a link and that a data point hands back.

#include <cstddef>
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

struct TData;

// The link from a value to the rest of its chain. It owns the rest, and hands it out
// read-only: the chain is changed through the value at its head only (Append,
// PopFront, assignment), which keeps the head's knowledge of its last value true.
class TDataLink {
 public:
  const TData* get() const { return next_.get(); }
  const TData& operator*() const { return *next_; }
  const TData* operator->() const { return next_.get(); }
  explicit operator bool() const { return next_ != nullptr; }
  friend bool operator==(const TDataLink& link, std::nullptr_t) { return link.next_ == nullptr; }

 private:
  friend struct TData;
  std::unique_ptr<TData> next_;
};

struct TData {
  uint8_t data_type = data_null;
  int32_t idata = 0;
  std::string sdata;
  double rdata = 0.0;
  // The rest of a chain of values; every point of this program reads only the first.
  TDataLink ldata;

  TData() = default;
  // Copying, moving and destroying walk a chain in a loop, never by recursion, so a
  // chain of any length costs time linear in its length and constant stack.
  TData(const TData& other);
  TData& operator=(const TData& other);
  TData(TData&& other) noexcept;
  TData& operator=(TData&& other) noexcept;
  ~TData();

  static TData Int(int32_t value);
  static TData Str(std::string value);
  static TData Real(double value);

  bool IsNull() const { return data_type == data_null; }
  // Appends a value (or a whole chain) at the end of the chain, in constant time.
  void Append(TData value);
  // Drops the first value: the chain's second value (or the empty value) takes its place.
  void PopFront();

 private:
  // The first value only, without the rest of its chain.
  void AssignFirst(const TData& other);
  static void ReleaseChain(std::unique_ptr<TData> next);
  // The chain's last value when the chain has more than one; null otherwise. Only a
  // head keeps it: the values inside a chain hold null.
  TData* tail_ = nullptr;
};

// Decimal reading of a text: one optional sign as the very first character, digits up
// to the first non-digit, no white space skipped; 32-bit arithmetic that wraps.
int32_t ParseDecimal(std::string_view text);

// Nearest integer, halves to even, keeping the low 32 bits; not-a-number and infinities give 0.
int32_t RoundToInt32(double value);

int32_t ToInteger(const TData& data);
std::string ToText(const TData& data);
bool ToBool(const TData& data);
// The platform's real-to-text rule: the shortest text that reads back as the same double.
std::string RealToText(double value);
