#pragma once
// A console reporter that also keeps each benchmark's real time per iteration, so that a program
// can print the ratio of two of them after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> perIteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  // Prints "<label> A us, <label> B us, ratio A/B" when both ran.
  void PrintRatio(const std::string& a, const char* aLabel, const std::string& b, const char* bLabel) const {
    auto x = perIteration.find(a), y = perIteration.find(b);
    if (x == perIteration.end() || y == perIteration.end() || y->second <= 0) return;
    std::printf("%s %.1f us, %s %.1f us, ratio %.2f\n", aLabel, x->second, bLabel, y->second, x->second / y->second);
  }
};
