#pragma once
// A console reporter that also keeps each benchmark's real time per iteration, repetition by
// repetition, so that a program can print the ratio of two of them after the run: the median of
// the ratios of repetitions taken side by side, which a noisy machine moves far less than the
// ratio of any single pair.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::vector<double>> perIteration;  // one entry per repetition
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) perIteration[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
  }
  static double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }
  // Prints "<label> A us, <label> B us, median ratio A/B over N repetitions" when both ran.
  void PrintRatio(const std::string& a, const char* aLabel, const std::string& b, const char* bLabel) const {
    auto x = perIteration.find(a), y = perIteration.find(b);
    if (x == perIteration.end() || y == perIteration.end()) return;
    const std::size_t n = std::min(x->second.size(), y->second.size());
    std::vector<double> ratios;
    for (std::size_t i = 0; i < n; ++i)
      if (y->second[i] > 0) ratios.push_back(x->second[i] / y->second[i]);
    if (ratios.empty()) return;
    std::printf("%s %.1f us, %s %.1f us (medians), median ratio %.2f over %zu repetitions\n", aLabel,
                Median(x->second), bLabel, Median(y->second), Median(ratios), ratios.size());
  }
};
