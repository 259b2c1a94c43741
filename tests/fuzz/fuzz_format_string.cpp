// The format string against its rule carried out literally on a wide text, where the
// two markers are characters no byte can be; and BuildText with unlinked arguments,
// which take the incoming chain's values in order.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "THIFormatStr.h"
#include "fuzz_check.h"

namespace {

constexpr char16_t kPercent = 0x100;  // from "%%"
constexpr char16_t kArg = 0x101;      // in front of an inserted argument

std::u16string Wide(const std::string& s) {
  std::u16string w;
  for (char c : s) w.push_back(static_cast<unsigned char>(c));
  return w;
}

std::string Reference(const std::string& mask, const std::vector<std::string>& args) {
  std::u16string w = Wide(mask);
  for (std::size_t at = 0; (at = w.find(u"%%", at)) != std::u16string::npos; ++at) w.replace(at, 2, 1, kPercent);
  for (std::size_t i = 1; i <= args.size(); ++i) {
    const std::u16string placeholder = u"%" + Wide(std::to_string(i));
    const std::u16string insert = kArg + Wide(args[i - 1]);
    for (std::size_t at = 0; (at = w.find(placeholder, at)) != std::u16string::npos;) {
      const std::size_t after = at + placeholder.size();
      if (after < w.size() && w[after] >= u'0' && w[after] <= u'9') {
        ++at;
        continue;
      }
      w.replace(at, placeholder.size(), insert);
      at += insert.size();
    }
  }
  std::string out;
  for (char16_t c : w) {
    if (c == kArg) continue;
    out.push_back(c == kPercent ? '%' : static_cast<char>(c));
  }
  return out;
}

struct Sink {
  std::vector<std::string> texts;
  void Input(TData& data, uint16_t) {
    FUZZ_CHECK(data.data_type == data_str);
    texts.push_back(data.sdata);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int count = in.ConsumeIntegralInRange<int>(0, 4);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(in.ConsumeRandomLengthString(12));
  const std::string mask = in.ConsumeRandomLengthString(64);

  const std::string got = THIFormatStr::Format(mask, args.data(), count);
  FUZZ_CHECK(got == Reference(mask, args));

  // The same through the component: unlinked arguments read the incoming values.
  dispatch::SetEventsEnabled(true);
  dispatch::SetDataEnabled(true);
  THIFormatStr f;
  f.Mask = mask;
  f.ArgCount = count;
  Sink sink;
  f.OnFormatted = MakeEvent<&Sink::Input>(&sink, 0);
  TData chain = count > 0 ? TData::Str(args[0]) : TData::Int(7);
  for (int i = 1; i < count; ++i) chain.Append(TData::Str(args[i]));
  f.BuildText(chain, 0);
  FUZZ_CHECK(sink.texts.size() == 1 && sink.texts[0] == got);
  return 0;
}
