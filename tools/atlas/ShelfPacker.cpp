/*
 * Sorts box indices tallest first, then tries each power-of-two width up to the limit, laying the
 * boxes out in rows and keeping the cheapest result. PackShelves handles one trial width and Pack
 * compares the trials. Only indices are sorted, so the places stay in the caller's box order.
 */
#include "tools/atlas/ShelfPacker.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace atlas {

namespace {

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Shelves across `width`; returns the height used, or 0 when a box is wider than the atlas.
int PackShelves(const std::vector<Box>& boxes, const std::vector<size_t>& order, int width,
                std::vector<Place>& places) {
    int shelfY = 0, shelfHeight = 0, x = 0;
    for (size_t i : order) {
        const Box& b = boxes[i];
        if (b.width > width) return 0;
        if (x + b.width > width) {
            // Tallest first means the box that opened this shelf set its height, so no later box
            // on it sticks out.
            shelfY += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        places[i] = {x, shelfY};
        x += b.width;
        shelfHeight = std::max(shelfHeight, b.height);
    }
    return shelfY + shelfHeight;
}

}  // namespace

std::optional<Packing> Pack(const std::vector<Box>& boxes, int maxSize) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (boxes[a].height != boxes[b].height) return boxes[a].height > boxes[b].height;
        return boxes[a].width > boxes[b].width;
    });

    std::optional<Packing> best;
    for (int width = 1; width <= maxSize; width *= 2) {
        std::vector<Place> places(boxes.size());
        const int used = PackShelves(boxes, order, width, places);
        // An empty list also uses height 0, yet must still succeed: it yields a 1x1 atlas.
        if (used == 0 && !boxes.empty()) continue;
        const int height = NextPowerOfTwo(std::max(used, 1));
        if (height > maxSize) continue;
        // Smallest area wins; of equal areas the squarer one.
        const auto cost = [](int w, int h) { return std::pair((long long)w * h, std::max(w, h)); };
        // 64x256 and 128x128 both cover 16384 texels, so the longer side decides and 128x128 wins.
        if (!best || cost(width, height) < cost(best->width, best->height)) {
            best = Packing{width, height, std::move(places)};
        }
    }
    return best;
}

}  // namespace atlas
