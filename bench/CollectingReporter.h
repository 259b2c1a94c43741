#pragma once
// The benchmarks' reporter: keeps the console output and remembers each
// benchmark's real time per iteration (ns), the mean when repetitions are asked
// for, else the single run, keyed by name and argument (without the iteration and
// manual-time suffixes), and the counters each run sets, for the summaries of
// ratios printed at the end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// A run that reported an error or was skipped has no time. Benchmark 1.8 put both
// in Run::skipped, where older releases have Run::error_occurred; the member that
// the installed release has decides.
template <typename Run>
bool RunHasNoTime(const Run& r) {
  if constexpr (requires { r.skipped; })
    return static_cast<bool>(r.skipped);
  else
    return r.error_occurred;
}

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  std::map<std::string, std::map<std::string, double>> counters;
  // Counter name of every benchmark that set it, by benchmark.
  std::map<std::string, double> Counter(const std::string& name) const {
    std::map<std::string, double> out;
    for (const auto& [bench, values] : counters)
      if (values.count(name)) out[bench] = values.at(name);
    return out;
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const bool single = r.run_type == Run::RT_Iteration;
      const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
      if (!RunHasNoTime(r) && (single || mean)) {
        const std::string key = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
        ns[key] = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        for (const auto& [name, counter] : r.counters) counters[key][name] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
