# Pairs measured fairly on a shared machine, for scripts (sourced): the
# shell side of bench/support/PairRounds.h, printing the same goal lines
#
#   GOAL <name> ours=<x><unit> peer=<y><unit> ratio=<r> target=<t> worst=<w> spread=<min>..<max> rounds=<n> load=<l> holds|misses
#
# The two sides of a pair run interleaved for ZV_COMPARE_ROUNDS rounds
# (default 5), the side that starts changing each round; a goal holds only
# where its worst round holds. Every goal line also goes to the file named
# by ZV_GOALS, when set, so that a script can list them all at its end.

zv_rounds="${ZV_COMPARE_ROUNDS:-5}"

# The machine's one-minute load average.
zv_load() { cut -d' ' -f1 /proc/loadavg; }

# The mean of numbers.
zv_mean() { printf '%s\n' "$@" | awk '{ s += $1; n++ } END { if (n) printf "%.2f", s / n; else print "nan" }'; }

# The wall time of a command (eval'd, output dropped), in ms.
zv_wall_ms() {
    local start end
    start=$(date +%s%N)
    eval "$1" </dev/null >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v d="$((end - start))" 'BEGIN { printf "%.2f", d / 1e6 }'
}

# Runs of a side's command that one round's figure is the least of
# (ZV_PEER_RUNS, default 3): the time with the machine's hold-ups left
# out, so that a pair misses only when our side is slow. Where the peer's
# figure is such a least, ours is too: a fresh process run after a pause
# meets memory the machine has to back again (twice the time or more for
# ours, whose data fills a hundred megabytes), which its later runs skip.
zv_peer_runs="${ZV_PEER_RUNS:-3}"

# The least of the figures a command prints (its last line) over <runs>
# runs; nothing when any run failed or printed none (a failure is no fast
# run).
zv_least_of_runs() {  # <runs> <command>
    local figures=() f
    for _ in $(seq "$1"); do
        f=$(eval "$2" 2>/dev/null) || return 0
        f=$(tail -1 <<<"$f")
        [ -n "$f" ] || return 0
        figures+=("$f")
    done
    printf '%s\n' "${figures[@]}" | sort -g | head -1
}

# The least wall time (ms) of each of two commands over <runs> turns, the
# two run one after the other in every turn; prints both on one line.
zv_least_of_turns() {  # <runs> <first command> <second command>
    local first=() second=()
    for _ in $(seq "$1"); do
        first+=("$(zv_wall_ms "$2")")
        second+=("$(zv_wall_ms "$3")")
    done
    awk -v a="${first[*]}" -v b="${second[*]}" 'function least(s,   n, v, i, m) {
            n = split(s, v, " "); m = v[1]; for (i = 2; i <= n; i++) if (v[i] + 0 < m + 0) m = v[i]; return m
        } BEGIN { print least(a), least(b) }'
}

zv_emit() {
    echo "$1"
    if [ -n "${ZV_GOALS:-}" ]; then echo "$1" >>"$ZV_GOALS"; fi
}

# The goal on ours over the peer, of per-round figures (times: below 1 we
# are faster); holds when every round's ratio is at most the target.
zv_ratio_goal() {  # <name> <unit> <target> <load> "<ours per round>" "<peer per round>"
    zv_emit "$(awk -v name="$1" -v unit="$2" -v target="$3" -v load="$4" -v o="$5" -v p="$6" '
        function fig(v,   m) { m = v < 0 ? -v : v; return sprintf(m >= 100 ? "%.0f" : m >= 10 ? "%.1f" : "%.2f", v) }
        function median(x, n,   i, j, t) {
            for (i = 2; i <= n; i++) { t = x[i]; for (j = i - 1; j >= 1 && x[j] > t; j--) x[j + 1] = x[j]; x[j + 1] = t }
            return n % 2 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2
        }
        BEGIN {
            n = split(o, ours, " "); split(p, peer, " ")
            least = 1e300; most = -1e300; ok = n > 0
            for (i = 1; i <= n; i++) {
                if (peer[i] + 0 <= 0 || ours[i] == "nan" || peer[i] == "nan") { ok = 0; r[i] = 1e300 } else r[i] = ours[i] / peer[i]
                if (r[i] < least) least = r[i]; if (r[i] > most) most = r[i]
            }
            for (i = 1; i <= n; i++) { a[i] = ours[i]; b[i] = peer[i]; c[i] = r[i] }
            verdict = (ok && most <= target + 0) ? "holds" : "misses"
            printf "GOAL %s ours=%s%s peer=%s%s ratio=%.2f target=<=%.2f worst=%.2f spread=%.2f..%.2f rounds=%d load=%.2f %s\n",
                name, fig(median(a, n)), unit, fig(median(b, n)), unit, median(c, n), target, most, least, most, n, load, verdict
        }')"
}

# A figure of ours alone against a bound, one figure per round.
zv_bound_goal() {  # <name> <unit> <at-most|at-least> <bound> <load> "<figures per round>"
    zv_emit "$(awk -v name="$1" -v unit="$2" -v kind="$3" -v bound="$4" -v load="$5" -v f="$6" '
        function fig(v,   m) { m = v < 0 ? -v : v; return sprintf(m >= 100 ? "%.0f" : m >= 10 ? "%.1f" : "%.2f", v) }
        function median(x, n,   i, j, t) {
            for (i = 2; i <= n; i++) { t = x[i]; for (j = i - 1; j >= 1 && x[j] > t; j--) x[j + 1] = x[j]; x[j + 1] = t }
            return n % 2 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2
        }
        BEGIN {
            n = split(f, v, " "); least = 1e300; most = -1e300; ok = n > 0
            for (i = 1; i <= n; i++) { if (v[i] == "nan") ok = 0; if (v[i] + 0 < least) least = v[i] + 0; if (v[i] + 0 > most) most = v[i] + 0 }
            worst = kind == "at-most" ? most : least
            ok = ok && (kind == "at-most" ? worst <= bound + 0 : worst >= bound + 0)
            printf "GOAL %s ours=%s%s peer=- ratio=- target=%s%s%s worst=%s%s spread=%s..%s rounds=%d load=%.2f %s\n",
                name, fig(median(v, n)), unit, kind == "at-most" ? "<=" : ">=", fig(bound), unit, fig(worst), unit,
                fig(least), fig(most), n, load, ok ? "holds" : "misses"
        }')"
}

# Runs two commands interleaved for the rounds and prints their goal: each
# command prints its figure (ms) as the last line of its output. One
# warm-up run of each goes first.
zv_pair_rounds() {  # <name> <target> <ours command> <peer command> [ours label] [peer label]
    local name="$1" target="$2" ours_cmd="$3" peer_cmd="$4" ours=() peer=() loads=() o p
    eval "$ours_cmd" >/dev/null 2>&1 || true
    eval "$peer_cmd" >/dev/null 2>&1 || true
    for round in $(seq "$zv_rounds"); do
        if [ $((round % 2)) -eq 1 ]; then
            o=$(eval "$ours_cmd" 2>/dev/null | tail -1); p=$(eval "$peer_cmd" 2>/dev/null | tail -1)
        else
            p=$(eval "$peer_cmd" 2>/dev/null | tail -1); o=$(eval "$ours_cmd" 2>/dev/null | tail -1)
        fi
        [ -n "$o" ] || o=nan
        [ -n "$p" ] || p=nan
        ours+=("$o"); peer+=("$p"); loads+=("$(zv_load)")
        printf '  %s round %d: %s %s ms | %s %s ms | load %s\n' "$name" "$round" "${5:-ours}" "$o" "${6:-peer}" "$p" "${loads[-1]}"
    done
    zv_ratio_goal "$name" ms "$target" "$(zv_mean "${loads[@]}")" "${ours[*]}" "${peer[*]}"
}
