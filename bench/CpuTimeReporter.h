#pragma once

// What the window benchmarks share: frames measured by wall and by the process's processor time
// (which counts the software rasteriser's threads too and is steadier than wall time on a busy
// machine), and a console reporter that keeps both per benchmark for the ratios printed after
// the table.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>
#include <string>
#include <vector>

namespace qvbench {

inline double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const timeval& user = usage.ru_utime;
    const timeval& system = usage.ru_stime;
    return (user.tv_sec + system.tv_sec) * 1000.0 + (user.tv_usec + system.tv_usec) / 1000.0;
}

// Draws frame 0 unmeasured (the software rasteriser compiles its shaders on first use: not a
// frame's cost), then frames 1, 2, ... for as long as the state asks; reports "cpu_ms" per frame.
template <typename DrawFrame>
void measureFrames(benchmark::State& state, DrawFrame drawFrame) {
    drawFrame(0);
    int frame = 1;
    const double cpuStart = processCpuMilliseconds();
    for (auto _ : state) {
        drawFrame(frame++);
    }
    state.counters["cpu_ms"] =
        (processCpuMilliseconds() - cpuStart) / static_cast<double>(state.iterations());
}

class CpuTimeReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double wall;
        double cpu;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const auto cpu = run.counters.find("cpu_ms");
                m_results[run.benchmark_name()] = {run.GetAdjustedRealTime(),
                                                   cpu != run.counters.end() ? cpu->second.value : 0.0};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The result of the first benchmark whose name contains part; null when none ran.
    const Result* find(const std::string& part) const {
        for (const auto& result : m_results) {
            if (result.first.find(part) != std::string::npos) {
                return &result.second;
            }
        }
        return nullptr;
    }

private:
    std::map<std::string, Result> m_results;
};

} // namespace qvbench
