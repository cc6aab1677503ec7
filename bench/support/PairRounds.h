#pragma once
// A pair measured fairly on a shared machine: its two sides run interleaved
// (ours, peer, ours, peer, ...) for several rounds, the side that starts
// changing each round, so that a neighbour's burst falls on both alike. A
// goal holds only where its worst round holds. Each goal is printed as one
// line, the same from every benchmark and from bench/support/rounds.sh:
//
//   GOAL <name> ours=<x><unit> peer=<y><unit> ratio=<r> target=<t>
//        worst=<worst round> spread=<min>..<max> rounds=<n> load=<l> holds|misses
//
// (on one line). ours and peer are medians over the rounds; ratio is the
// median round's ratio, spread the least and greatest; load is the
// machine's one-minute load average over the rounds. A figure of ours with
// no peer prints peer=- ratio=-, its spread and worst being the figure's.
// Rounds: ZV_COMPARE_ROUNDS (default 5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

inline int RoundCount() {
    const char* text = std::getenv("ZV_COMPARE_ROUNDS");
    const int rounds = text ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 5;
}

// The machine's one-minute load average (Linux), or -1.
inline double LoadAverage() {
    std::ifstream file("/proc/loadavg");
    double load = -1;
    file >> load;
    return load;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One run of a side: its wall time and the processor time of the whole
// process (every thread) over it, in milliseconds.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times `work` (wall and processor).
template <typename Work>
Timing Time(Work&& work) {
    const double cpu = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    work();
    Timing t;
    t.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    t.cpu = ProcessCpuMs() - cpu;
    return t;
}

// Per round, each side's median run.
struct PairRounds {
    std::vector<Timing> ours, peer;
    double load = 0;  // mean over the rounds

    std::vector<double> Ratios(bool cpu = false) const {
        std::vector<double> r;
        for (size_t i = 0; i < ours.size(); ++i) {
            const double p = cpu ? peer[i].cpu : peer[i].wall;
            r.push_back(p > 0 ? (cpu ? ours[i].cpu : ours[i].wall) / p : 0);
        }
        return r;
    }
    std::vector<double> Ours(bool cpu = false) const { return pick(ours, cpu); }
    std::vector<double> Peer(bool cpu = false) const { return pick(peer, cpu); }

private:
    static std::vector<double> pick(const std::vector<Timing>& side, bool cpu) {
        std::vector<double> v;
        for (const Timing& t : side) v.push_back(cpu ? t.cpu : t.wall);
        return v;
    }
};

// Runs the two sides interleaved: `rounds` rounds of `runs` runs of each
// side, alternating, after a warm-up round of as many runs untimed. A side
// times itself (it may leave its setting up and clearing away out) and
// returns its Timing; a round's figure per side is the median of its runs.
// The warm-up is a whole round because a fresh process's first few runs
// meet memory the machine has to back again (free pages handed back to
// the host), the side that takes more fresh memory the more.
inline PairRounds Interleave(const std::function<Timing()>& ours, const std::function<Timing()>& peer, int runs = 3,
                             int rounds = RoundCount()) {
    for (int run = 0; run < runs; ++run) {
        ours();
        peer();
    }
    PairRounds result;
    double load = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> ow, oc, pw, pc;
        for (int run = 0; run < runs; ++run) {
            for (int side = 0; side < 2; ++side) {
                const bool oursNow = (side == 0) == (round % 2 == 0);
                const Timing t = oursNow ? ours() : peer();
                (oursNow ? ow : pw).push_back(t.wall);
                (oursNow ? oc : pc).push_back(t.cpu);
            }
        }
        result.ours.push_back({Median(ow), Median(oc)});
        result.peer.push_back({Median(pw), Median(pc)});
        load += LoadAverage();
    }
    result.load = rounds > 0 ? load / rounds : 0;
    return result;
}

// A number as the goal lines write it: three significant figures or more.
inline std::string Figure(double v) {
    char text[32];
    const double a = v < 0 ? -v : v;
    std::snprintf(text, sizeof text, a >= 100 ? "%.0f" : a >= 10 ? "%.1f" : "%.2f", v);
    return text;
}

inline std::string Ratio(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

struct Spread {
    double median, least, most;
};

inline Spread SpreadOf(const std::vector<double>& values) {
    if (values.empty()) return {0, 0, 0};
    return {Median(values), *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end())};
}

// The goal on the ratio of ours to the peer (times: below 1 we are
// faster): holds when every round's ratio is at most `target`.
inline bool PrintPairGoal(const std::string& name, const PairRounds& rounds, double target, const char* unit = "ms",
                          bool cpu = false) {
    const Spread r = SpreadOf(rounds.Ratios(cpu));
    const bool holds = !rounds.ours.empty() && r.most <= target;
    std::printf("GOAL %s ours=%s%s peer=%s%s ratio=%s target=<=%s worst=%s spread=%s..%s rounds=%zu load=%.2f %s\n",
                name.c_str(), Figure(Median(rounds.Ours(cpu))).c_str(), unit, Figure(Median(rounds.Peer(cpu))).c_str(),
                unit, Ratio(r.median).c_str(), Ratio(target).c_str(), Ratio(r.most).c_str(), Ratio(r.least).c_str(),
                Ratio(r.most).c_str(), rounds.ours.size(), rounds.load, holds ? "holds" : "misses");
    std::fflush(stdout);
    return holds;
}

// A figure of ours alone against a bound, one figure per round: holds
// when the worst round is within it.
inline bool PrintBoundGoal(const std::string& name, const std::vector<double>& perRound, const char* unit,
                           bool atMost, double bound, double load) {
    const Spread s = SpreadOf(perRound);
    const double worst = atMost ? s.most : s.least;
    const bool holds = !perRound.empty() && (atMost ? worst <= bound : worst >= bound);
    std::printf("GOAL %s ours=%s%s peer=- ratio=- target=%s%s%s worst=%s%s spread=%s..%s rounds=%zu load=%.2f %s\n",
                name.c_str(), Figure(s.median).c_str(), unit, atMost ? "<=" : ">=", Figure(bound).c_str(), unit,
                Figure(worst).c_str(), unit, Figure(s.least).c_str(), Figure(s.most).c_str(), perRound.size(), load,
                holds ? "holds" : "misses");
    std::fflush(stdout);
    return holds;
}

// Each round's figures, to read beside a goal line.
inline void PrintRounds(const std::string& name, const PairRounds& rounds, const char* ours, const char* peer) {
    for (size_t i = 0; i < rounds.ours.size(); ++i)
        std::printf("  %s round %zu: %s %s ms (cpu %s) | %s %s ms (cpu %s) | ratio %s\n", name.c_str(), i + 1, ours,
                    Figure(rounds.ours[i].wall).c_str(), Figure(rounds.ours[i].cpu).c_str(), peer,
                    Figure(rounds.peer[i].wall).c_str(), Figure(rounds.peer[i].cpu).c_str(),
                    Ratio(rounds.peer[i].wall > 0 ? rounds.ours[i].wall / rounds.peer[i].wall : 0).c_str());
    std::fflush(stdout);
}

}  // namespace bench_support
