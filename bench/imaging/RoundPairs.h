#pragma once
// Pairs timed side by side in one process: our operation and a peer doing
// the same work take turns, round after round, so that whatever else the
// machine is doing falls on both alike. Each round runs each side a few
// times, alternately (which side goes first swaps from round to round),
// and keeps each side's least time; the round's ratio is ours over the
// peer's. A goal holds only when its worst round holds.
//
// Every goal is printed on one line:
//
//   GOAL <name> ours=<x><unit> peer=<y><unit> ratio=<r> target=<t>
//        worst=<worst round> spread=<min>..<max> rounds=<n> load=<l> holds|misses
//
// ours and peer are the medians over the rounds, ratio their quotient,
// worst and spread the rounds' own ratios (or figures), load the machine's
// one-minute load average when the pair ended.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench_pairs {

// A side of a pair: runs once and answers its time in milliseconds.
using Side = std::function<double()>;

// A side whose time is the wall time of the call.
inline Side Timed(std::function<void()> work) {
    return [work = std::move(work)] {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
}

// The machine's one-minute load average.
inline double LoadAverage() {
    double load = -1;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1;
        std::fclose(f);
    }
    return load;
}

// The rounds' figures of a pair.
struct Rounds {
    std::vector<double> ours;
    std::vector<double> peer;

    std::vector<double> Ratios() const {
        std::vector<double> r;
        for (size_t i = 0; i < ours.size() && i < peer.size(); ++i) r.push_back(peer[i] > 0 ? ours[i] / peer[i] : 1e9);
        return r;
    }
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The rounds and the turns a side takes in each, from ZV_PAIR_ROUNDS and
// ZV_PAIR_TURNS when they are set.
inline int RoundCount(int fallback = 7) {
    const char* v = std::getenv("ZV_PAIR_ROUNDS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}
inline int TurnCount(int fallback = 3) {
    const char* v = std::getenv("ZV_PAIR_TURNS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// Runs the pair: `rounds` rounds of `turns` alternate runs of each side.
inline Rounds Run(const Side& ours, const Side& peer, int rounds = RoundCount(), int turns = TurnCount()) {
    Rounds result;
    ours();  // one untimed turn each: code and data paged in, caches warm
    peer();
    for (int round = 0; round < rounds; ++round) {
        double bestOurs = 1e300, bestPeer = 1e300;
        for (int turn = 0; turn < turns; ++turn) {
            if ((round + turn) % 2 == 0) {
                bestOurs = std::min(bestOurs, ours());
                bestPeer = std::min(bestPeer, peer());
            } else {
                bestPeer = std::min(bestPeer, peer());
                bestOurs = std::min(bestOurs, ours());
            }
        }
        result.ours.push_back(bestOurs);
        result.peer.push_back(bestPeer);
    }
    return result;
}

inline std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, v >= 100 ? "%.1f" : v >= 10 ? "%.2f" : "%.3f", v);
    return text;
}

// Prints one goal line; answers whether it holds.
inline bool PrintGoal(const std::string& name, double ours, double peer, const std::string& unit, double ratio,
                      const std::string& target, double worst, double low, double high, size_t rounds, bool holds) {
    std::printf("GOAL %s ours=%s%s peer=%s%s ratio=%s target=%s worst=%s spread=%s..%s rounds=%zu load=%.2f %s\n",
                name.c_str(), Number(ours).c_str(), unit.c_str(), Number(peer).c_str(), unit.c_str(),
                Number(ratio).c_str(), target.c_str(), Number(worst).c_str(), Number(low).c_str(),
                Number(high).c_str(), rounds, LoadAverage(), holds ? "holds" : "misses");
    std::fflush(stdout);
    return holds;
}

// A goal on the ratio of times: holds when every round's ours/peer is at
// most `target`.
inline bool PrintRatioGoal(const std::string& name, const Rounds& r, double target) {
    const std::vector<double> ratios = r.Ratios();
    const double worst = ratios.empty() ? 1e9 : *std::max_element(ratios.begin(), ratios.end());
    const double best = ratios.empty() ? 1e9 : *std::min_element(ratios.begin(), ratios.end());
    const double ours = Median(r.ours), peer = Median(r.peer);
    return PrintGoal(name, ours, peer, "ms", peer > 0 ? ours / peer : 1e9, "<=" + Number(target), worst, best, worst,
                     ratios.size(), worst <= target);
}

// A goal on a figure of ours that is the same in every round (a file's
// size, a picture's quality): `atLeast` says which way the bound goes.
inline bool PrintFigureGoal(const std::string& name, double ours, double peer, const std::string& unit,
                            double bound, bool atLeast, size_t rounds, bool onRatio) {
    const double ratio = peer > 0 ? ours / peer : 0;
    const double judged = onRatio ? ratio : ours;
    const bool holds = atLeast ? judged >= bound : judged <= bound;
    return PrintGoal(name, ours, peer, unit, ratio, (atLeast ? ">=" : "<=") + Number(bound) + (onRatio ? "" : unit),
                     judged, judged, judged, rounds, holds);
}

// One row of the table printed above the goals.
inline void PrintRow(const std::string& what, double ours, double peer, const std::string& note) {
    std::printf("  %-40s %10s %10s %7s   %s\n", what.c_str(), Number(ours).c_str(), Number(peer).c_str(),
                peer > 0 ? Number(ours / peer).c_str() : "-", note.c_str());
    std::fflush(stdout);
}

}  // namespace bench_pairs
