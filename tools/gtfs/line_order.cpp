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

  // Place of `line` on edge e counted from the left, looking out of node v along e.
  static int32_t Out(const LineOrder& order, const Sketch& sketch, int32_t e, int32_t v,
                     int32_t line) {
    const std::vector<int32_t>& lines = order[e];
    const int32_t p =
        static_cast<int32_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    return sketch.edges[e].from == v ? p : static_cast<int32_t>(lines.size()) - 1 - p;
  }

  OrderFigures NodeFigures(const LineOrder& order, int32_t v) const {
    OrderFigures f;
    for (const Pair& p : pairsOf_[v]) {
      const int32_t ea = Out(order, sketch_, p.shared, v, p.lineA);
      const int32_t eb = Out(order, sketch_, p.shared, v, p.lineB);
      if (p.bothShared) {
        const int32_t fa = Out(order, sketch_, p.otherA, v, p.lineA);
        const int32_t fb = Out(order, sketch_, p.otherA, v, p.lineB);
        // Arriving, A left of B means A further right looking out; leaving, A left of B.
        if ((ea > eb) != (fa < fb)) ++f.crossings;
        if ((std::abs(ea - eb) == 1) != (std::abs(fa - fb) == 1)) ++f.separations;
      } else if (p.otherARight != (ea < eb)) {
        ++f.crossings;
      }
    }
    return f;
  }

  int64_t NodeCost(const LineOrder& order, int32_t v) const {
    const OrderFigures f = NodeFigures(order, v);
    return f.crossings * kCrossingWeight + f.separations;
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
  auto runCost = [&](const Run& run) {
    int64_t cost = problem.NodeCost(order, run.first);
    if (run.last != run.first) cost += problem.NodeCost(order, run.last);
    return cost;
  };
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
      int64_t cost = runCost(runs[r]);
      bool better = false;
      for (size_t from = 0; from < n; ++from) {
        for (size_t to = 0; to < n; ++to) {
          if (to == from) continue;
          std::vector<int32_t> trial = current;
          const int32_t line = trial[from];
          trial.erase(trial.begin() + static_cast<long>(from));
          trial.insert(trial.begin() + static_cast<long>(to), line);
          Apply(runs[r], trial, &order);
          const int64_t trialCost = runCost(runs[r]);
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
