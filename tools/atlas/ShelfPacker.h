#pragma once
// Places boxes in rows ("shelves") in an atlas of a power-of-two width, tallest boxes first, and
// picks the smallest power-of-two square-ish atlas that holds them all.
//
//   std::vector<atlas::Box> boxes = {{40, 60}, {96, 96}};
//   std::optional<atlas::Packing> p = atlas::Pack(boxes, 2048);   // p->places[i] for boxes[i]

#include <optional>
#include <vector>

namespace atlas {

struct Box {
    int width = 0, height = 0;
};

struct Place {
    int x = 0, y = 0;
};

struct Packing {
    int width = 0, height = 0;  // both powers of two
    std::vector<Place> places;  // one for each box, in the order given
};

// Null when the boxes do not fit in maxSize x maxSize.
std::optional<Packing> Pack(const std::vector<Box>& boxes, int maxSize);

}  // namespace atlas
