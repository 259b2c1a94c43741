// Signal values: chains changed by a script of operations against a plain list of
// values, and the conversions against readings written from their rules.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "TData.h"
#include "fuzz_check.h"

namespace {

struct Value {
  uint8_t kind;
  int32_t i;
  std::string s;
  double r;
};
using Model = std::deque<Value>;

// The longest chain a script builds. Appending one chain to the other in turn makes
// their lengths grow as Fibonacci numbers, past 2 GB within 40 of the 64 steps;
// an append that would go past this is skipped, chain and model alike. Every path
// of Append, PopFront, copying and moving runs on chains far shorter, and chains of
// a million values are the unit tests' (tdata_test).
constexpr std::size_t kLongestChain = 256;

// The values in the chain a model stands for: an empty model is the single empty value.
std::size_t Length(const Model& m) { return m.empty() ? 1 : m.size(); }

TData Make(const Value& v) {
  switch (v.kind) {
    case data_int: return TData::Int(v.i);
    case data_str: return TData::Str(v.s);
    case data_real: return TData::Real(v.r);
    default: return TData();
  }
}

bool Same(const TData& d, const Value& v) {
  if (d.data_type != v.kind) return false;
  switch (v.kind) {
    case data_int: return d.idata == v.i;
    case data_str: return d.sdata == v.s;
    case data_real: return std::memcmp(&d.rdata, &v.r, sizeof v.r) == 0;
    default: return true;
  }
}

// An empty model stands for the single empty value a chain becomes when emptied.
void Expect(const TData& d, const Model& m) {
  if (m.empty()) {
    FUZZ_CHECK(d.IsNull() && !d.ldata);
    return;
  }
  const TData* p = &d;
  for (const Value& v : m) {
    FUZZ_CHECK(p != nullptr);
    FUZZ_CHECK(Same(*p, v));
    p = p->ldata.get();
  }
  FUZZ_CHECK(p == nullptr);
}

// Rounding to nearest with halves to even, low 32 bits, written from the rule: below
// 2^62 through a 64-bit integer; above, every double is a multiple of 2^10 and its
// residue modulo 2^32 is exact in floating point.
int32_t RoundReference(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);
  if (std::fabs(r) < 4611686018427387904.0) return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(r)));
  double m = std::fmod(r, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(m));
}

void CheckConversions(const Value& v) {
  const TData d = Make(v);
  switch (v.kind) {
    case data_int:
      FUZZ_CHECK(ToInteger(d) == v.i);
      FUZZ_CHECK(ToText(d) == std::to_string(v.i));
      FUZZ_CHECK(ToBool(d) == (v.i != 0));
      break;
    case data_str:
      FUZZ_CHECK(ToInteger(d) == fuzzref::DecimalReading(v.s));
      FUZZ_CHECK(ToText(d) == v.s);
      FUZZ_CHECK(ToBool(d));
      break;
    case data_real: {
      FUZZ_CHECK(ToInteger(d) == RoundReference(v.r));
      FUZZ_CHECK(ToBool(d));
      const std::string text = ToText(d);
      FUZZ_CHECK(!text.empty());
      FUZZ_CHECK(text.find(',') == std::string::npos);
      if (std::isfinite(v.r)) {
        // The text reads back as the same double.
        double back = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        FUZZ_CHECK(ec == std::errc() && end == text.data() + text.size());
        FUZZ_CHECK(back == v.r && std::signbit(back) == std::signbit(v.r));
      }
      break;
    }
    default:
      FUZZ_CHECK(ToInteger(d) == 0 && ToText(d).empty() && ToBool(d));
  }
}

Value Draw(FuzzedDataProvider& in) {
  Value v{};
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: v.kind = data_null; break;
    case 1: v.kind = data_int; v.i = in.ConsumeIntegral<int32_t>(); break;
    case 2: v.kind = data_str; v.s = in.ConsumeRandomLengthString(40); break;
    default: {
      v.kind = data_real;
      const uint64_t bits = in.ConsumeIntegral<uint64_t>();
      std::memcpy(&v.r, &bits, sizeof v.r);
    }
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Two chains and their models; a chain starts as a single value.
  TData chains[2];
  Model models[2];
  for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
    const int k = in.ConsumeIntegralInRange<int>(0, 1);
    TData& c = chains[k];
    Model& m = models[k];
    TData& other = chains[1 - k];
    Model& otherModel = models[1 - k];
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
      case 0: {  // a new single value
        const Value v = Draw(in);
        CheckConversions(v);
        c = Make(v);
        m = Model{v};
        break;
      }
      case 1: {
        const Value v = Draw(in);
        if (Length(m) + 1 > kLongestChain) break;
        if (m.empty()) m.push_back(Value{data_null, 0, {}, 0});  // the empty value is a value
        c.Append(Make(v));
        m.push_back(v);
        break;
      }
      case 2: {  // append a copy of the other chain
        if (Length(m) + Length(otherModel) > kLongestChain) break;
        if (m.empty()) m.push_back(Value{data_null, 0, {}, 0});
        Model add = otherModel.empty() ? Model{Value{data_null, 0, {}, 0}} : otherModel;
        c.Append(other);
        m.insert(m.end(), add.begin(), add.end());
        break;
      }
      case 3: {  // append the other chain by moving it: the other keeps its first value only
        if (Length(m) + Length(otherModel) > kLongestChain) break;
        if (m.empty()) m.push_back(Value{data_null, 0, {}, 0});
        Model add = otherModel.empty() ? Model{Value{data_null, 0, {}, 0}} : otherModel;
        c.Append(std::move(other));
        m.insert(m.end(), add.begin(), add.end());
        // A moved-from value is left valid with no chain; give it a known value.
        other = TData();
        otherModel.clear();
        break;
      }
      case 4:
        c.PopFront();
        if (!m.empty()) m.pop_front();
        if (m.size() == 1 && m.front().kind == data_null) m.clear();
        break;
      case 5:
        c = other;
        m = otherModel;
        break;
      case 6: {
        TData copy(c);
        c = std::move(copy);
        break;
      }
      default:
        std::swap(c, other);
        std::swap(m, otherModel);
    }
    // A chain of a single empty value is the empty value.
    for (Model* mm : {&models[0], &models[1]})
      if (mm->size() == 1 && mm->front().kind == data_null) mm->clear();
    Expect(chains[0], models[0]);
    Expect(chains[1], models[1]);
  }
  return 0;
}
