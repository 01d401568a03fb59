// Checking the golden replays (tests/replays) headless as `quorvel --verify` checks a file: read,
// the engine started afresh, every step played again and its digests compared. Each file first pays
// for starting the engine and building its level, measured alone as the check of a replay of the
// level with no steps. Beside each level the same level as LevelBench plays it (LevelPlay.h),
// so that the figure is a ratio: steps a processor-second checked, that start left out, against
// steps a processor-second played. Also each replay's size, for the level and per step. Goal: a
// whole level in less than 16 KB.
//   build/run/ReplayBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <qv/replay/ReplayFile.h>

#include "LevelPlay.h"
#include "ScratchDirectory.h"
#include "replays/ReplayCheck.h"

namespace {

namespace fs = std::filesystem;

struct GoldenReplay {
    std::string name;
    std::string path;
    int level = 0;
    std::uintmax_t bytes = 0;
    std::uint32_t steps = 0;
    std::uint32_t seed = 0;
};

std::vector<GoldenReplay> goldenReplays() {
    std::vector<GoldenReplay> replays;
    for (const fs::directory_entry& entry : fs::directory_iterator(QV_GOLDEN_REPLAYS)) {
        qv::Replay replay;
        if (entry.path().extension() != qv::ReplayFile::extension ||
            !qv::ReplayFile::read(entry.path().string(), replay).ok()) {
            continue;
        }
        replays.push_back(GoldenReplay{entry.path().stem().string(), entry.path().string(), replay.level,
                                       fs::file_size(entry.path()), replay.steps, replay.seed});
    }
    std::sort(replays.begin(), replays.end(),
              [](const GoldenReplay& a, const GoldenReplay& b) { return a.name < b.name; });
    return replays;
}

// This thread's processor seconds for one check; a check that does not match spoils the run.
double cpuSecondsOf(benchmark::State& state, const std::function<ReplayCheck::Result()>& check) {
    const double before = qvbench::threadCpuSeconds();
    const ReplayCheck::Result result = check();
    const double seconds = qvbench::threadCpuSeconds() - before;
    if (result.verdict != ReplayCheck::Verdict::matched) {
        state.SkipWithError(result.line.c_str());
    }
    return seconds;
}

// One iteration checks the file once, all of it timed (reading, starting the engine, playing), and
// before it a replay of the same level and seed that ends where it starts: the start every file
// pays, taken under the same load as the check itself. Wall time counts the file's check only.
void verifyReplay(benchmark::State& state, const GoldenReplay& golden) {
    qv::Replay empty;
    empty.level = golden.level;
    empty.seed = golden.seed;
    double startSeconds = 0.0;
    double checkSeconds = 0.0;
    for (auto _ : state) {
        startSeconds += cpuSecondsOf(state, [&empty] { return ReplayCheck::checkReplay(empty, ""); });
        const qvbench::Clock::time_point start = qvbench::Clock::now();
        checkSeconds += cpuSecondsOf(state, [&golden] { return ReplayCheck::checkFile(golden.path, ""); });
        state.SetIterationTime(qvbench::secondsSince(start));
        if (state.error_occurred()) {
            break;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double steps = static_cast<double>(golden.steps) * iterations;
    state.counters["steps"] = golden.steps;
    state.counters["check_ms"] = 1e3 * checkSeconds / iterations;
    state.counters["start_ms"] = 1e3 * startSeconds / iterations;
    state.counters["steps_per_cpu_s"] = steps / checkSeconds;
    state.counters["stepped_per_cpu_s"] = checkSeconds > startSeconds ? steps / (checkSeconds - startSeconds) : 0.0;
    state.counters["bytes"] = static_cast<double>(golden.bytes);
    state.counters["bytes_per_step"] = static_cast<double>(golden.bytes) / golden.steps;
}

// Keeps each benchmark's counters for the table of ratios printed after the runs.
class CounterKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                for (const auto& counter : run.counters) {
                    m_counters[run.benchmark_name()][counter.first] = counter.second.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The counter of the first benchmark whose name starts with prefix; 0 when none ran.
    double find(const std::string& prefix, const std::string& counter) const {
        for (const auto& benchmark : m_counters) {
            if (benchmark.first.rfind(prefix, 0) == 0) {
                const auto value = benchmark.second.find(counter);
                return value != benchmark.second.end() ? value->second : 0.0;
            }
        }
        return 0.0;
    }

private:
    std::map<std::string, std::map<std::string, double>> m_counters;
};

void printRatios(const std::vector<GoldenReplay>& replays, const CounterKeeper& kept) {
    std::printf("\n%-18s %5s %6s %6s %10s %9s %9s %13s %13s %12s %12s %12s\n", "replay", "level", "steps",
                "bytes", "bytes/step", "check_ms", "start_ms", "checked/cpu-s", "stepped/cpu-s", "played/cpu-s",
                "checked/play", "stepped/play");
    for (const GoldenReplay& golden : replays) {
        const std::string verify = "verify/" + golden.name;
        const double checked = kept.find(verify, "steps_per_cpu_s");
        const double stepped = kept.find(verify, "stepped_per_cpu_s");
        const double played = kept.find("play/level" + std::to_string(golden.level), "x_real_time_cpu") *
                              qvbench::realTimeStepsPerSecond;
        std::printf("%-18s %5d %6u %6ju %10.2f %9.1f %9.1f %13.0f %13.0f %12.0f %12.2f %12.2f\n",
                    golden.name.c_str(), golden.level, golden.steps, golden.bytes,
                    static_cast<double>(golden.bytes) / golden.steps, kept.find(verify, "check_ms"),
                    kept.find(verify, "start_ms"), checked, stepped, played, played > 0.0 ? checked / played : 0.0,
                    played > 0.0 ? stepped / played : 0.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    const ScratchDirectory scratch(ScratchDirectory::programDirectory(argv[0]));
    benchmark::Initialize(&argc, argv);
    const std::vector<GoldenReplay> replays = goldenReplays();
    // Fixed counts rather than a minimum time: on a busy machine a check takes seconds of wall time
    // for a few hundred milliseconds of processor time, and the start's share must be steady.
    std::vector<int> levels;
    for (const GoldenReplay& golden : replays) {
        benchmark::RegisterBenchmark(("verify/" + golden.name).c_str(), verifyReplay, golden)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        levels.push_back(golden.level);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (const int level : levels) {
        benchmark::RegisterBenchmark(("play/level" + std::to_string(level)).c_str(), qvbench::playLevel, level)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    CounterKeeper kept;
    benchmark::RunSpecifiedBenchmarks(&kept);
    printRatios(replays, kept);
    benchmark::Shutdown();
    return replays.empty() ? 1 : 0;
}
