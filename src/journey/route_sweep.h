// The route search as repeated sweeps over the records in list order, relabelling
// flows until nothing changes. It is the reference the label-setting search is held
// to (same answers, ties included), and the search for graphs that one cannot take:
// negative hop times or times that could pass 32 bits. Same contract as FindRoute,
// and on success every flow's labels and every node's best fields are final.
#pragma once

class CMap;

int FindRouteBySweep(CMap& map, int criterion);
