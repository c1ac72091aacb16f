/*
 * Worker threads, the calling one among them, draw block numbers from a shared counter, solve one
 * block of cases at a time and wait for their turn to emit its text. Blocks may be finished in any
 * order, but turn lets them out by number; a failed emit sets stopped, and the other workers leave
 * without emitting.
 */
#include "cli/solve_engine.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace drelk::cli {
namespace {

constexpr long long kBlockCases = 2048;

// The cases of one block, solved on one thread with its own inputs and outputs.
void SolveBlock(const solvers::Calculator& calculator, const CaseSet& cases, long long block, CaseSink& sink,
                std::vector<float>& inputs, std::vector<solvers::Output>& outputs, std::string& out) {
  const long long first = block * kBlockCases;
  const long long last = std::min(cases.count(), first + kBlockCases);
  for (long long index = first; index < last; ++index) {
    cases.fill(index, inputs);
    calculator.solve(inputs, outputs);
    sink.take({index, inputs, outputs}, out);
  }
}

}  // namespace

int ThreadsFor(long long cases, int threads) {
  // hardware_concurrency may return 0 when the number is unknown; the clamp makes that one thread.
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  // Rounded up, so 2049 cases make 2 blocks and use at most 2 threads.
  const long long blocks = (cases + kBlockCases - 1) / kBlockCases;
  return static_cast<int>(std::max(1LL, std::min<long long>(threads, blocks)));
}

bool SolveCases(const solvers::Calculator& calculator, const CaseSet& cases, int threads, CaseSink& sink) {
  const long long blocks = (cases.count() + kBlockCases - 1) / kBlockCases;
  std::atomic<long long> nextBlock{0};
  std::atomic<bool> stopped{false};
  std::mutex turnMutex;
  std::condition_variable turnChanged;
  long long turn = 0;  // the block whose text is emitted next

  auto work = [&] {
    std::vector<float> inputs(cases.inputCount());
    std::vector<solvers::Output> outputs(calculator.outputs.size());
    std::string out;
    for (long long block; !stopped && (block = nextBlock++) < blocks;) {
      out.clear();
      SolveBlock(calculator, cases, block, sink, inputs, outputs, out);
      std::unique_lock lock(turnMutex);
      // stopped is part of the condition because turn may never reach this block once a run is
      // stopped.
      turnChanged.wait(lock, [&] { return turn == block || stopped; });
      if (stopped) return;
      if (!sink.emit(out)) stopped = true;
      ++turn;
      turnChanged.notify_all();
    }
  };
  const int count = ThreadsFor(cases.count(), threads);
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread does a worker's share itself.
  for (int i = 1; i < count; ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  return !stopped;
}

}  // namespace drelk::cli
