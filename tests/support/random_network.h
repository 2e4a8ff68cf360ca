// Random transit-like networks as map database text, for comparing the route search
// with an independent one and for benchmarks. Locations sit on a square grid (ids 1
// to N, 10 picture pixels apart); services wander across it a few cells per hop, some
// branch off earlier services, some run in a circle, some are walking links
// (frequency 0); glue flows run one service on as another, also at unnamed points.
// The same shape and seed always give the same text.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct NetworkShape {
  int locations = 300;
  int flows = 1000;  // hops of all services together, glue included (about)
  int lines = 6;     // the last one is the walking line
  int namedPercent = 70;
  int glueFlows = 20;
  int zeroTimePercent = 5;
  int tieStep = 0;  // above 0: hop times are 1 to 3 steps, so many routes tie
  uint32_t seed = 1;
};

inline std::string RandomNetworkDab(const NetworkShape& shape) {
  std::mt19937 random(shape.seed);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int n = std::max(shape.locations, 2);
  const int width = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int walkLine = std::max(shape.lines, 2);

  std::string text =
      "<Mivo Version>\r\n420\r\n<Name>\r\nRandom,x,y\r\n<Locations>\r\n0,Stations\r\n";
  for (int id = 1; id <= n; ++id) {
    text += std::to_string(id) + "," + std::to_string((id - 1) % width * 10) + "," +
            std::to_string((id - 1) / width * 10);
    if (uniform(1, 100) <= shape.namedPercent) text += ",S" + std::to_string(id);
    text += "\r\n";
  }
  text += "</Locations>\r\n<Lines>\r\n";
  for (int line = 1; line <= walkLine; ++line)
    text += std::to_string(line) + ",1,2,3,0," +
            (line == walkLine ? "Walk" : "Line " + std::to_string(line)) + "\r\n";
  text +=
      "</Lines>\r\n<Directions>\r\n1,Inbound\r\n2,Outbound\r\n</"
      "Directions>\r\n<Flows>\r\nWeekday,Stations\r\n";

  // A neighbour a few cells away, staying on the grid.
  auto step = [&](int id) {
    for (;;) {
      int x = (id - 1) % width + uniform(-2, 2), y = (id - 1) / width + uniform(-2, 2);
      int next = y * width + x + 1;
      if (x >= 0 && x < width && y >= 0 && next >= 1 && next <= n && next != id) return next;
    }
  };
  auto hopTime = [&] {
    if (uniform(1, 100) <= shape.zeroTimePercent) return 0;
    return shape.tieStep > 0 ? uniform(1, 3) * shape.tieStep : uniform(5, 40);
  };

  struct Service {
    int number;
    std::vector<int> stops;
  };
  auto field = [&](int value) {
    text += ',';
    text += std::to_string(value);
  };
  auto writeService = [&](const Service& service, int line, const std::string& direction,
                          int frequency) {
    text += std::to_string(service.number);
    field(line);
    text += ',';
    text += direction;
    field(frequency);
    field(service.stops[0]);
    for (size_t i = 1; i < service.stops.size(); ++i) {
      field(hopTime());
      field(service.stops[i]);
    }
    text += "\r\n";
  };
  std::vector<Service> services;
  const int glue = std::min(shape.glueFlows, shape.flows / 4);
  int hops = 0, nextService = 10;
  while (hops < shape.flows - glue) {
    const int kind = uniform(1, 100);
    Service service{nextService++, {}};
    int line = uniform(1, walkLine - 1), frequency = uniform(1, 6) * 25, length = uniform(3, 30);
    std::string direction = uniform(0, 2) ? std::to_string(uniform(1, 2)) : "";
    if (kind <= 10) {  // a walking link between neighbours
      line = walkLine;
      frequency = 0;
      direction = "";
      length = 1;
      service.stops.push_back(uniform(1, n));
    } else if (kind <= 20 && !services.empty()) {  // a branch of an earlier service
      const Service& trunk = services[uniform(0, static_cast<int>(services.size()) - 1)];
      service.number = trunk.number;
      service.stops.push_back(trunk.stops[uniform(0, static_cast<int>(trunk.stops.size()) - 1)]);
    } else {
      service.stops.push_back(uniform(1, n));
    }
    for (int i = 0; i < length; ++i) service.stops.push_back(step(service.stops.back()));
    if (kind > 20 && kind <= 25) service.stops.push_back(service.stops.front());  // circular
    writeService(service, line, direction, frequency);
    hops += static_cast<int>(service.stops.size()) - 1;
    services.push_back(std::move(service));
    // The way back, as another service, so most of the network is reachable.
    if (kind > 25 && uniform(0, 1)) {
      Service back{nextService++,
                   std::vector<int>(services.back().stops.rbegin(), services.back().stops.rend())};
      writeService(back, line, "", frequency);
      hops += static_cast<int>(back.stops.size()) - 1;
      services.push_back(std::move(back));
    }
  }
  text += "</Flows>\r\n<Glue>\r\nWeekday\r\n";
  // Glue: from the end of one service onto the start of another.
  for (int i = 0; i < glue && services.size() > 1; ++i) {
    const Service& from = services[uniform(0, static_cast<int>(services.size()) - 1)];
    const Service& to = services[uniform(0, static_cast<int>(services.size()) - 1)];
    text += std::to_string(from.number) + "," + std::to_string(from.stops.back()) + "," +
            std::to_string(uniform(1, walkLine - 1)) + ",," + std::to_string(uniform(0, 4) * 25) +
            "," + std::to_string(hopTime()) + "," + std::to_string(to.number) + "," +
            std::to_string(to.stops.front()) + "\r\n";
  }
  text += "</Glue>\r\n<Images>\r\nrandom.kzm\r\n";
  return text;
}
