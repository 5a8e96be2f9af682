#include "bench/support/peer_compare.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace Bench {

namespace {

// A ratio against a peer, or with an empty `peer` a limit of `target` seconds.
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
      mTimes[name] = Seconds(run);
      mFromMedian[name] = true;
    } else if (!mFromMedian[name]) {
      mTimes[name] = Seconds(run);
    }
  }

  static double Seconds(const Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }

  std::map<std::string, double> mTimes;  // real seconds per iteration
  std::map<std::string, bool> mFromMedian;
};

std::string PeerLabel(const Peer& peer) {
  return peer.peer.empty() ? "(limit in seconds)" : peer.peer;
}

// Ours over the peer's time, or for a limit the time in seconds; nothing when either is missing.
std::optional<double> RatioOf(const Peer& peer, const std::map<std::string, double>& times) {
  auto subject = times.find(peer.subject);
  if (subject == times.end()) return std::nullopt;
  if (peer.peer.empty()) return subject->second;
  auto base = times.find(peer.peer);
  if (base == times.end() || base->second <= 0) return std::nullopt;
  return subject->second / base->second;
}

// Appends the row to the file that scripts/bench names, so that it can print one table of every
// program's ratios at the end.
void AppendToRatioFile(const char* program, const Peer& peer, double ratio, bool met) {
  const char* path = std::getenv("BENCH_RATIO_FILE");
  if (path == nullptr || *path == '\0') return;
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return;
  std::fprintf(file, "%s\t%s\t%s\t%.4f\t%.3f\t%s\n", program, peer.subject.c_str(),
               PeerLabel(peer).c_str(), ratio, peer.target, met ? "met" : "MISSED");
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

bool DeclareLimit(std::string subject, double seconds) {
  Peers().push_back({std::move(subject), {}, seconds});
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
    std::optional<double> ratio = RatioOf(peer, times);
    if (!ratio) continue;
    bool met = *ratio <= peer.target;
    allMet = allMet && met;
    const char* unit = peer.peer.empty() ? "s" : "x";
    std::printf("%-48s %-40s %7.3f%s %7.3f%s %s\n", peer.subject.c_str(), PeerLabel(peer).c_str(),
                *ratio, unit, peer.target, unit, met ? "met" : "MISSED");
    AppendToRatioFile(program.c_str(), peer, *ratio, met);
  }
  return allMet ? 0 : 2;
}

}  // namespace Bench
