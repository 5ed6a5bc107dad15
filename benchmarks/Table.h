#pragma once

#include <functional>
#include <string>
#include <vector>

namespace benchmarks {

/// One line of the table.
struct Row {
    std::string name;
    /// What one reaction, or one edit, costs in a network of that size: in microseconds unless the name says otherwise.
    std::function<double(int size)> measure;
    /// The library is shut down after it, so it runs after every other row, wherever the table shows it.
    bool endsTheSession = false;
};

/// The processor time of `work`, that of the processes it waits for included.
double microsecondsOf(const std::function<void()>& work);

/// What a program of rows is asked for: `[--quick] [--benchmark_OPTION=VALUE]... [REACTIONS]...`.
struct Arguments {
    std::vector<int> sizes;
    /// Each row once, for the tests.
    bool quick = false;
};

/// Takes the benchmark library's options out of `argv` and reads the rest; exits with a usage line when it cannot.
Arguments argumentsOf(int argc, char** argv, const char* program);

/// How often a row of work on a whole model runs at `size`: enough for a steady mean, or once when quick.
int wholeModelIterations(const Arguments& arguments, int size);

/// Has the row measured `iterations` times at `size`, when the table is run.
void registerRow(const Row& row, int size, int iterations);

/// Runs what is registered, and prints the least cost of each of `rows` at each size as a Markdown table.
void runAndPrint(const std::vector<Row>& rows, const std::vector<int>& sizes);

}  // namespace benchmarks
