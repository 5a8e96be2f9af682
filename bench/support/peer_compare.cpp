/*
 * Collects subject and peer pairs while static objects are initialized, then runs the benchmarks
 * from main and compares the recorded times. The reporter stores one time per benchmark name, and
 * the pairs look their times up by that name, so a declared name must match the printed one
 * exactly. A missed target is only printed and leaves the exit code at 0.
 */
#include "bench/support/peer_compare.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace Bench {

namespace {

struct Peer {
  std::string subject;
  std::string peer;
  double target;
};

// A local static, because DeclarePeer runs during the static initialization of other source files,
// whose order against this one is not fixed.
std::vector<Peer>& Peers() {
  static std::vector<Peer> sPeers;
  return sPeers;
}

// Keeps each benchmark's real time per iteration while printing as the console reporter does.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Skips aggregates such as mean and median. With repetitions, the last one recorded wins.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        // This time is in the benchmark's own unit, so both sides of a pair must use the same
        // unit.
        mTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  const std::map<std::string, double>& Times() const { return mTimes; }

 private:
  std::map<std::string, double> mTimes;
};

}  // namespace

bool DeclarePeer(std::string subject, std::string peer, double target) {
  Peers().push_back({std::move(subject), std::move(peer), target});
  return true;
}

int RunWithPeers(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto& times = reporter.Times();
  std::printf("\n%-48s %-40s %8s %8s\n", "subject", "peer", "ratio", "target");
  for (const Peer& peer : Peers()) {
    auto subject = times.find(peer.subject);
    auto base = times.find(peer.peer);
    // A pair with a side that did not run, for example because of a filter, gets no row.
    if (subject == times.end() || base == times.end() || base->second <= 0) continue;
    double ratio = subject->second / base->second;
    std::printf("%-48s %-40s %7.2fx %7.2fx %s\n", peer.subject.c_str(), peer.peer.c_str(), ratio,
                peer.target, ratio <= peer.target ? "met" : "MISSED");
  }
  return 0;
}

}  // namespace Bench
