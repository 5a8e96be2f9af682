#include "bench/support/peer_compare.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace Bench {

namespace {

struct Peer {
  std::string subject;
  std::string peer;
  double target;
};

std::vector<Peer>& Peers() {
  static std::vector<Peer> sPeers;
  return sPeers;
}

// Keeps each benchmark's real time per iteration while printing as the console reporter does.
// With repetitions the median stands for the benchmark, so that one disturbed run under a loaded
// machine does not decide the ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) Record(run);
    ConsoleReporter::ReportRuns(runs);
  }

  const std::map<std::string, double>& Times() const { return mTimes; }

 private:
  void Record(const Run& run) {
    if (run.error_occurred) return;
    std::string name = run.run_name.str();
    if (run.run_type == Run::RT_Aggregate) {
      if (run.aggregate_name != "median") return;
      mTimes[name] = run.GetAdjustedRealTime();
      mFromMedian[name] = true;
    } else if (!mFromMedian[name]) {
      mTimes[name] = run.GetAdjustedRealTime();
    }
  }

  std::map<std::string, double> mTimes;
  std::map<std::string, bool> mFromMedian;
};

// Appends the row to the file that scripts/bench names, so that it can print one table of every
// program's ratios at the end.
void AppendToRatioFile(const char* program, const Peer& peer, double ratio, bool met) {
  const char* path = std::getenv("BENCH_RATIO_FILE");
  if (path == nullptr || *path == '\0') return;
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return;
  std::fprintf(file, "%s\t%s\t%s\t%.3f\t%.2f\t%s\n", program, peer.subject.c_str(),
               peer.peer.c_str(), ratio, peer.target, met ? "met" : "MISSED");
  std::fclose(file);
}

std::string ProgramName(const char* argv0) {
  std::string path = argv0;
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool DeclarePeer(std::string subject, std::string peer, double target) {
  Peers().push_back({std::move(subject), std::move(peer), target});
  return true;
}

int RunWithPeers(int argc, char** argv) {
  std::string program = ProgramName(argv[0]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto& times = reporter.Times();
  bool allMet = true;
  std::printf("\n%-48s %-40s %8s %8s\n", "subject", "peer", "ratio", "target");
  for (const Peer& peer : Peers()) {
    auto subject = times.find(peer.subject);
    auto base = times.find(peer.peer);
    if (subject == times.end() || base == times.end() || base->second <= 0) continue;
    double ratio = subject->second / base->second;
    bool met = ratio <= peer.target;
    allMet = allMet && met;
    std::printf("%-48s %-40s %7.2fx %7.2fx %s\n", peer.subject.c_str(), peer.peer.c_str(), ratio,
                peer.target, met ? "met" : "MISSED");
    AppendToRatioFile(program.c_str(), peer, ratio, met);
  }
  return allMet ? 0 : 2;
}

}  // namespace Bench
