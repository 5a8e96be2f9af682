#pragma once
// Runs the registered benchmarks and then prints, for each declared pair, the ratio of the
// subject's time to its peer's time measured in the same run, beside the target ratio; and for
// each declared limit the subject's time in seconds beside the limit.
//
//   BENCHMARK(BM_Delegate); BENCHMARK(BM_StdFunction);
//   BENCH_PEER(BM_Delegate, BM_StdFunction, 1.1);
//   BENCH_PEER_MAIN()

#include <string>

namespace Bench {

// Declares that `subject` should take at most `target` times the time of `peer`. Names are the
// benchmark names as Google Benchmark prints them (with arguments, such as "BM_Fire/8").
bool DeclarePeer(std::string subject, std::string peer, double target);

// Declares that `subject` should take at most `seconds` of real time per iteration; its row
// shows the seconds against the limit.
bool DeclareLimit(std::string subject, double seconds);

// Returns non-zero when a declared target is missed. With BENCH_RATIO_FILE set, each ratio is
// also appended there as a tab-separated row (program, subject, peer, ratio, target, verdict).
int RunWithPeers(int argc, char** argv);

// Registers the types of the program's sources and of the modules it links, as the shell does
// before it reads any asset; the build writes it for each program (bench/CMakeLists.txt).
void RegisterTypes();

}  // namespace Bench

#define BENCH_DETAIL_CONCAT2(a, b) a##b
#define BENCH_DETAIL_CONCAT(a, b) BENCH_DETAIL_CONCAT2(a, b)
#define BENCH_PEER(subject, peer, target)                                  \
  [[maybe_unused]] static const bool BENCH_DETAIL_CONCAT(sPeer_, __LINE__) = \
      ::Bench::DeclarePeer(#subject, #peer, target)
#define BENCH_PEER_NAMED(subject, peer, target)                            \
  [[maybe_unused]] static const bool BENCH_DETAIL_CONCAT(sPeer_, __LINE__) = \
      ::Bench::DeclarePeer(subject, peer, target)
#define BENCH_LIMIT_NAMED(subject, seconds)                                \
  [[maybe_unused]] static const bool BENCH_DETAIL_CONCAT(sPeer_, __LINE__) = \
      ::Bench::DeclareLimit(subject, seconds)
#define BENCH_PEER_MAIN()                    \
  int main(int argc, char** argv) {          \
    ::Bench::RegisterTypes();                \
    return ::Bench::RunWithPeers(argc, argv); \
  }
