// The table that every benchmark program prints, and how its rows are run.

#include "Table.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <string_view>

namespace benchmarks {
namespace {

// POSIX fixes the unit of std::clock at a microsecond, so it adds up with the converted times.
// Children count only once they have ended and been waited for; time spent asleep does not count.
double processorMicroseconds() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto microseconds = [](timeval time) { return static_cast<double>(time.tv_sec * 1'000'000 + time.tv_usec); };
    return static_cast<double>(std::clock()) + microseconds(children.ru_utime) + microseconds(children.ru_stime);
}

/// Keeps the least cost of each row and size, since whatever disturbs a run can only add to it.
class TableReporter final : public benchmark::BenchmarkReporter {
public:
    TableReporter(const std::vector<Row>& rows, const std::vector<int>& sizes) : rows_(rows), sizes_(sizes) {}

    bool ReportContext(const Context& context) override {
        PrintBasicContext(&GetErrorStream(), context);
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repetitions also report aggregates such as a standard deviation, which would pass
            // for a very low cost.
            if (run.run_type != Run::RT_Iteration) continue;
            const double cost = run.counters.at("cost");
            // try_emplace stores the cost only when the size is new, and otherwise gives the
            // stored one: runs of 5, 3 and 4 leave 3.
            double& least = costs_[run.run_name.function_name].try_emplace(run.run_name.args, cost).first->second;
            least = std::min(least, cost);
            GetErrorStream() << run.run_name.function_name << " at " << run.run_name.args << ": " << cost << '\n';
        }
    }

    void Finalize() override {
        std::printf("| work |");
        for (const int size : sizes_) std::printf(" %d |", size);
        std::printf(" last / first |\n|---|");
        for (std::size_t column = 0; column <= sizes_.size(); ++column) std::printf("--:|");
        std::printf("\n");
        for (const Row& row : rows_) {
            // A row that a benchmark filter left out has no costs and gets no line.
            if (costs_.contains(row.name)) print(row.name);
        }
    }

private:
    void print(const std::string& row) {
        // The key must match the text the library makes of the argument in registerRow, such as
        // "1000". A size without a run reads as 0.
        const auto costAt = [&](int size) { return costs_[row][std::to_string(size)]; };
        std::printf("| %s |", row.c_str());
        for (const int size : sizes_) std::printf(" %.*f |", costAt(size) < 1 ? 2 : 1, costAt(size));
        // A figure of 0, such as the heap where the sanitizers keep it, has no ratio.
        const double first = costAt(sizes_.front());
        if (first == 0) {
            std::printf(" |\n");
        } else {
            std::printf(" %.1f |\n", costAt(sizes_.back()) / first);
        }
    }

    // Both are references, so the caller's vectors must outlive the reporter.
    const std::vector<Row>& rows_;
    const std::vector<int>& sizes_;
    std::map<std::string, std::map<std::string, double>> costs_;
};

}  // namespace

double microsecondsOf(const std::function<void()>& work) {
    const double start = processorMicroseconds();
    work();
    return processorMicroseconds() - start;
}

Arguments argumentsOf(int argc, char** argv, const char* program) {
    // This has to come before the loop, which would otherwise read the library's options as sizes.
    benchmark::Initialize(&argc, argv);
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == std::string_view("--quick")) {
            arguments.quick = true;
        } else if (arguments.sizes.emplace_back(std::atoi(argv[i])) <= 0) {
            // atoi gives 0 for text that is not a number, so a misspelt option ends here just as a
            // negative size does.
            std::cerr << "Usage: " << program << " [--quick] [--benchmark_OPTION=VALUE]... [REACTIONS]...\n";
            std::exit(EXIT_FAILURE);
        }
    }
    if (arguments.sizes.empty()) arguments.sizes = {1'000, 10'000, 100'000};
    return arguments;
}

int wholeModelIterations(const Arguments& arguments, int size) {
    constexpr int kReactionsForASteadyMean = 10'000;
    // 1,000 reactions give 10 iterations; at 100,000 the division gives 0, which is raised to 1.
    // The size must not be 0, which argumentsOf ensures for the sizes it reads.
    return arguments.quick ? 1 : std::max(kReactionsForASteadyMean / size, 1);
}

void registerRow(const Row& row, int size, int iterations) {
    // The measure and the size are captured by value, because the benchmark runs only after this
    // function has returned.
    const auto run = [measure = row.measure, size](benchmark::State& state) {
        double total = 0;
        for ([[maybe_unused]] auto iteration : state) total += measure(size);
        // The table uses what the measure returns, not the library's own timing of the loop, so
        // preparation inside a measure stays out. The library divides the total by the iterations:
        // 50 over 10 becomes 5.
        state.counters["cost"] = {total, benchmark::Counter::kAvgIterations};
    };
    benchmark::RegisterBenchmark(row.name.c_str(), run)->Arg(size)->Iterations(iterations);
}

void runAndPrint(const std::vector<Row>& rows, const std::vector<int>& sizes) {
    TableReporter reporter(rows, sizes);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace benchmarks
