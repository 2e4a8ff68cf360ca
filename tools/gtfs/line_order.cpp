#include "gtfs/line_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace gtfs {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A crossing costs as much as this many separations: crossings are what a rider
// misreads, separations only look untidy.
constexpr int64_t kCrossingWeight = 64;
constexpr int kRounds = 3000;
constexpr uint32_t kSeed = 20261216;

// Two lines passing one node that share at least one edge there.
struct Pair {
  int32_t lineA, lineB;
  int32_t shared;       // the edge both ride
  int32_t otherA, otherB;  // where each goes on (equal when they go on together)
  bool bothShared;      // they ride the same two edges
  bool otherARight;     // seen arriving on `shared`, A's edge lies to the right of B's
  bool sharedOut = false, otherOut = false;  // `shared`, `otherA` leave the node from their start
};

class Problem {
 public:
  Problem(const Sketch& sketch, const std::vector<EdgeEnds>& ends)
      : sketch_(sketch), ends_(ends), pairsOf_(sketch.nodes.size()) {
    std::vector<std::vector<const SketchThrough*>> at(sketch.nodes.size());
    for (const SketchThrough& t : sketch.throughs) at[t.node].push_back(&t);
    for (size_t v = 0; v < at.size(); ++v) {
      for (size_t i = 0; i < at[v].size(); ++i) {
        for (size_t j = i + 1; j < at[v].size(); ++j) {
          const SketchThrough &x = *at[v][i], &y = *at[v][j];
          if (x.line == y.line) continue;
          if (x.a == y.a && x.b == y.b) {
            pairsOf_[v].push_back({x.line, y.line, x.a, x.b, y.b, true, false});
            continue;
          }
          // One shared edge: which one, and where each goes on from it.
          int32_t shared = -1, ox = -1, oy = -1;
          for (int32_t ex : {x.a, x.b})
            for (int32_t ey : {y.a, y.b})
              if (ex == ey) {
                shared = ex;
                ox = ex == x.a ? x.b : x.a;
                oy = ey == y.a ? y.b : y.a;
              }
          if (shared < 0) continue;
          const double base = Angle(shared, static_cast<int32_t>(v));
          const double dx = Turn(Angle(ox, static_cast<int32_t>(v)) - base);
          const double dy = Turn(Angle(oy, static_cast<int32_t>(v)) - base);
          if (dx == dy) continue;  // edges that leave as one: no side is right
          // Counter-clockwise from the edge we arrive on is a turn to the right.
          pairsOf_[v].push_back({x.line, y.line, shared, ox, oy, false, dx < dy});
        }
      }
      for (Pair& p : pairsOf_[v]) {
        p.sharedOut = sketch.edges[p.shared].from == static_cast<int32_t>(v);
        p.otherOut = sketch.edges[p.otherA].from == static_cast<int32_t>(v);
      }
    }
  }

  // The angle at which edge e leaves node v.
  double Angle(int32_t e, int32_t v) const {
    return sketch_.edges[e].from == v ? ends_[e].fromAngle : ends_[e].toAngle;
  }
  static double Turn(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
  }

  // The places of a pair's two lines on edge e counted from the left, looking out of
  // the node along e (`out`: e leaves the node from its start).
  static std::pair<int32_t, int32_t> Places(const LineOrder& order, int32_t e, bool out,
                                            int32_t lineA, int32_t lineB) {
    const std::vector<int32_t>& lines = order[e];
    const int32_t n = static_cast<int32_t>(lines.size());
    int32_t a = n, b = n;
    for (int32_t p = 0; p < n; ++p) {
      if (lines[p] == lineA) a = std::min(a, p);
      if (lines[p] == lineB) b = std::min(b, p);
    }
    return out ? std::pair{a, b} : std::pair{n - 1 - a, n - 1 - b};
  }

  static OrderFigures Figures(const LineOrder& order, const std::vector<Pair>& pairs) {
    OrderFigures f;
    for (const Pair& p : pairs) {
      const auto [ea, eb] = Places(order, p.shared, p.sharedOut, p.lineA, p.lineB);
      if (p.bothShared) {
        const auto [fa, fb] = Places(order, p.otherA, p.otherOut, p.lineA, p.lineB);
        // Arriving, A left of B means A further right looking out; leaving, A left of B.
        if ((ea > eb) != (fa < fb)) ++f.crossings;
        if ((std::abs(ea - eb) == 1) != (std::abs(fa - fb) == 1)) ++f.separations;
      } else if (p.otherARight != (ea < eb)) {
        ++f.crossings;
      }
    }
    return f;
  }

  OrderFigures NodeFigures(const LineOrder& order, int32_t v) const {
    return Figures(order, pairsOf_[v]);
  }

  // The pairs at node v whose figures depend on the order of the given edges.
  std::vector<Pair> PairsOn(int32_t v, const std::vector<bool>& edges) const {
    std::vector<Pair> out;
    for (const Pair& p : pairsOf_[v])
      if (edges[p.shared] || (p.bothShared && edges[p.otherA])) out.push_back(p);
    return out;
  }

  static int64_t Cost(const OrderFigures& f) {
    return f.crossings * kCrossingWeight + f.separations;
  }

  int64_t NodeCost(const LineOrder& order, int32_t v) const {
    return Cost(NodeFigures(order, v));
  }

  const Sketch& sketch_;
  const std::vector<EdgeEnds>& ends_;
  std::vector<std::vector<Pair>> pairsOf_;
};

// A run of edges through plain stops (two edges, the same lines, all going on): one
// order for all, read along the run.
struct Run {
  std::vector<std::pair<int32_t, bool>> edges;  // edge, read against its from -> to
  int32_t first = -1, last = -1;                // the nodes where it ends
};

std::vector<Run> Runs(const Sketch& sketch) {
  const size_t nodes = sketch.nodes.size();
  std::vector<std::vector<int32_t>> incident(nodes);
  for (size_t e = 0; e < sketch.edges.size(); ++e) {
    incident[sketch.edges[e].from].push_back(static_cast<int32_t>(e));
    incident[sketch.edges[e].to].push_back(static_cast<int32_t>(e));
  }
  std::vector<int32_t> throughCount(nodes, 0);
  for (const SketchThrough& t : sketch.throughs) ++throughCount[t.node];
  // A plain stop joins its two edges when every line of one goes on along the other.
  std::vector<bool> plain(nodes, false);
  for (size_t v = 0; v < nodes; ++v) {
    if (incident[v].size() != 2) continue;
    const SketchEdge &a = sketch.edges[incident[v][0]], &b = sketch.edges[incident[v][1]];
    plain[v] = a.lines == b.lines &&
               throughCount[v] == static_cast<int32_t>(a.lines.size());
  }
  std::vector<bool> used(sketch.edges.size(), false);
  std::vector<Run> runs;
  auto walk = [&](int32_t e, int32_t start) {
    Run run;
    run.first = start;
    int32_t v = start;
    while (e >= 0 && !used[e]) {
      used[e] = true;
      const SketchEdge& edge = sketch.edges[e];
      run.edges.push_back({e, edge.from != v});
      v = edge.from == v ? edge.to : edge.from;
      int32_t next = -1;
      if (plain[v]) next = incident[v][0] == e ? incident[v][1] : incident[v][0];
      e = next;
    }
    run.last = v;
    runs.push_back(std::move(run));
  };
  for (size_t v = 0; v < nodes; ++v)
    if (!plain[v])
      for (int32_t e : incident[v])
        if (!used[e]) walk(e, static_cast<int32_t>(v));
  for (size_t e = 0; e < sketch.edges.size(); ++e)  // loops of plain stops only
    if (!used[e]) walk(static_cast<int32_t>(e), sketch.edges[e].from);
  return runs;
}

void Apply(const Run& run, const std::vector<int32_t>& lines, LineOrder* order) {
  for (const auto& [e, against] : run.edges) {
    (*order)[e] = lines;
    if (against) std::reverse((*order)[e].begin(), (*order)[e].end());
  }
}

}  // namespace

LineOrder NaiveOrder(const Sketch& sketch) {
  LineOrder order;
  for (const SketchEdge& edge : sketch.edges) order.push_back(edge.lines);
  return order;
}

OrderFigures CountOrderFigures(const Sketch& sketch, const std::vector<EdgeEnds>& ends,
                               const LineOrder& order) {
  const Problem problem(sketch, ends);
  OrderFigures total;
  for (size_t v = 0; v < sketch.nodes.size(); ++v) {
    const OrderFigures f = problem.NodeFigures(order, static_cast<int32_t>(v));
    total.crossings += f.crossings;
    total.separations += f.separations;
  }
  return total;
}

LineOrder OptimiseOrder(const Sketch& sketch, const std::vector<EdgeEnds>& ends) {
  const Problem problem(sketch, ends);
  const std::vector<Run> runs = Runs(sketch);
  LineOrder order = NaiveOrder(sketch);
  std::vector<std::vector<int32_t>> lines(runs.size());
  std::vector<std::vector<int32_t>> runsAt(sketch.nodes.size());
  std::vector<int32_t> mixed;  // runs with lines to order
  for (size_t r = 0; r < runs.size(); ++r) {
    lines[r] = sketch.edges[runs[r].edges[0].first].lines;
    Apply(runs[r], lines[r], &order);
    runsAt[runs[r].first].push_back(static_cast<int32_t>(r));
    if (runs[r].last != runs[r].first) runsAt[runs[r].last].push_back(static_cast<int32_t>(r));
    if (lines[r].size() > 1) mixed.push_back(static_cast<int32_t>(r));
  }
  // A run's order changes the figures only of the pairs at its ends that ride its
  // edges: the moves compare those alone (the others add the same to every trial).
  std::vector<std::vector<Pair>> runPairs(runs.size());
  std::vector<bool> onRun(sketch.edges.size(), false);
  for (int32_t r : mixed) {
    for (const auto& [e, against] : runs[r].edges) onRun[e] = true;
    runPairs[r] = problem.PairsOn(runs[r].first, onRun);
    if (runs[r].last != runs[r].first) {
      const std::vector<Pair> more = problem.PairsOn(runs[r].last, onRun);
      runPairs[r].insert(runPairs[r].end(), more.begin(), more.end());
    }
    for (const auto& [e, against] : runs[r].edges) onRun[e] = false;
  }
  auto runCost = [&](int32_t r) { return Problem::Cost(Problem::Figures(order, runPairs[r])); };
  std::vector<int32_t> touched;  // runs changed since the last best
  std::vector<char> queued(runs.size(), 0);
  // Moves: take one line out and put it back elsewhere; keep what lowers the cost, and
  // look again at the runs that meet this one. Returns what the moves saved.
  auto improve = [&](std::vector<int32_t> queue) {
    int64_t saved = 0;
    for (int32_t r : queue) queued[r] = 1;
    while (!queue.empty()) {
      const int32_t r = queue.back();
      queue.pop_back();
      queued[r] = 0;
      std::vector<int32_t>& current = lines[r];
      const size_t n = current.size();
      if (n < 2) continue;
      int64_t cost = runCost(r);
      bool better = false;
      for (size_t from = 0; from < n; ++from) {
        for (size_t to = 0; to < n; ++to) {
          if (to == from) continue;
          std::vector<int32_t> trial = current;
          const int32_t line = trial[from];
          trial.erase(trial.begin() + static_cast<long>(from));
          trial.insert(trial.begin() + static_cast<long>(to), line);
          Apply(runs[r], trial, &order);
          const int64_t trialCost = runCost(r);
          if (trialCost < cost) {
            saved += cost - trialCost;
            cost = trialCost;
            current = trial;
            better = true;
          } else {
            Apply(runs[r], current, &order);
          }
        }
      }
      if (!better) continue;
      touched.push_back(r);
      for (int32_t v : {runs[r].first, runs[r].last})
        for (int32_t other : runsAt[v])
          if (!queued[other]) queued[other] = 1, queue.push_back(other);
    }
    return saved;
  };
  std::vector<int32_t> all(runs.size());
  std::iota(all.begin(), all.end(), 0);
  improve(all);
  int64_t cost = 0;
  for (size_t v = 0; v < sketch.nodes.size(); ++v)
    cost += problem.NodeCost(order, static_cast<int32_t>(v));
  std::vector<std::vector<int32_t>> best = lines;
  // Then shake a few runs at a time and search again; keep what is no worse.
  std::mt19937 random(kSeed);
  for (int round = 0; round < kRounds && cost > 0 && !mixed.empty(); ++round) {
    touched.clear();
    std::vector<int32_t> shaken;
    const int count = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < count; ++k) shaken.push_back(mixed[random() % mixed.size()]);
    std::sort(shaken.begin(), shaken.end());
    shaken.erase(std::unique(shaken.begin(), shaken.end()), shaken.end());
    // The cost at the nodes the shaken runs meet, before and after.
    std::vector<int32_t> nodes;
    for (int32_t r : shaken) nodes.push_back(runs[r].first), nodes.push_back(runs[r].last);
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    int64_t trial = cost;
    for (int32_t v : nodes) trial -= problem.NodeCost(order, v);
    for (int32_t r : shaken) {
      // A Fisher-Yates shuffle of our own: the library's may differ between builds.
      std::vector<int32_t>& l = lines[r];
      for (size_t i = l.size(); i > 1; --i) std::swap(l[i - 1], l[random() % i]);
      Apply(runs[r], l, &order);
      touched.push_back(r);
    }
    for (int32_t v : nodes) trial += problem.NodeCost(order, v);
    std::vector<int32_t> queue = shaken;
    for (int32_t v : nodes)
      for (int32_t other : runsAt[v]) queue.push_back(other);
    std::sort(queue.begin(), queue.end());
    queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
    trial -= improve(queue);
    if (trial <= cost) {
      cost = trial;
      for (int32_t r : touched) best[r] = lines[r];
    } else {
      for (int32_t r : touched) {
        lines[r] = best[r];
        Apply(runs[r], lines[r], &order);
      }
    }
  }
  return order;
}

}  // namespace gtfs
