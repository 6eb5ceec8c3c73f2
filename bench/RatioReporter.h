// Console reporter that also keeps one aggregate time of every case it reports (the median of
// the repetitions unless asked for another statistic), so that a benchmark program can print,
// at the end of its run, how its own code compares with the peer measured in the same run.
// Cases are kept by function name and arguments; failed runs are never kept.
#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Real, Cpu };

    // Plain tabular text: the ratios are read in logs, where colour codes are noise.
    explicit RatioReporter(std::string aggregate = "median", Clock clock = Clock::Real)
        : ConsoleReporter(OO_Tabular), aggregate(std::move(aggregate)), clock(clock)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == aggregate && !run.error_occurred) {
                times[run.run_name.function_name][run.run_name.args] =
                    clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The kept time per iteration, in the case's own unit.
    std::optional<double> timeOf(const std::string& function, const std::string& args = {}) const
    {
        const auto& kept = cases(function);
        const auto found = kept.find(args);
        return found != kept.end() ? std::optional<double>(found->second) : std::nullopt;
    }

    // ours / peer, when both ran and the peer took any time at all.
    std::optional<double> ratio(const std::string& ours, const std::string& peer, const std::string& args = {}) const
    {
        const auto a = timeOf(ours, args);
        const auto b = timeOf(peer, args);
        return a && b && *b > 0 ? std::optional<double>(*a / *b) : std::nullopt;
    }

    // Every kept case of one function: its arguments and its time.
    const std::map<std::string, double>& cases(const std::string& function) const
    {
        static const std::map<std::string, double> none;
        const auto found = times.find(function);
        return found != times.end() ? found->second : none;
    }

    // Prints "label: <ratio> x <peer>", with the target when there is one; nothing when either did not run.
    void printRatio(const std::string& label, const std::string& ours, const std::string& peer,
                    std::optional<double> target = std::nullopt) const
    {
        const auto r = ratio(ours, peer);
        if (!r) {
            return;
        }
        std::cout << label << ": " << *r << " x " << peer;
        if (target) {
            std::cout << " (target at most " << *target << ")";
        }
        std::cout << "\n";
    }

private:
    std::string aggregate;
    Clock clock;
    std::map<std::string, std::map<std::string, double>> times;
};
