#pragma once
// The main of a benchmark that renders: `--frame FILE.png` keeps a picture of the measured frame,
// and the GL device is released before the process leaves.
//
//   int main(int argc, char** argv) { return engine::bench::RenderBenchMain(argc, argv, framePath); }

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/RenderDevice.h"

namespace engine::bench {

inline int RenderBenchMain(int argc, char** argv, std::string& framePath) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--frame") framePath = argv[i + 1];
    benchmark::RunSpecifiedBenchmarks();
    RenderDevice::Shutdown();
    return 0;
}

}  // namespace engine::bench
