// What a headless run pays to check its pictures and sounds in full on first
// use, against the header read it once made: the pack's largest picture and
// its longest music, read cold each time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/media/Assets.h"

#ifndef SHAADI_DEFAULT_ASSETS
#define SHAADI_DEFAULT_ASSETS "assets"
#endif

namespace {

std::string largest(const char* ext) {
    std::string best;
    std::uintmax_t size = 0;
    for (const auto& e : std::filesystem::directory_iterator(SHAADI_DEFAULT_ASSETS)) {
        if (e.path().extension() == ext && e.file_size() > size) {
            size = e.file_size();
            best = e.path().string();
        }
    }
    return best;
}

void BM_PictureHeaderOnly(benchmark::State& state) {
    std::string path = largest(".png"), err;
    for (auto _ : state) {
        int w = 0, h = 0;
        benchmark::DoNotOptimize(eng::readPngSize(path, w, h, err));
    }
}
BENCHMARK(BM_PictureHeaderOnly);

void BM_PictureFullCheck(benchmark::State& state) {
    std::string path = largest(".png"), err;
    for (auto _ : state) {
        int w = 0, h = 0;
        benchmark::DoNotOptimize(eng::checkPng(path, w, h, err));
    }
}
BENCHMARK(BM_PictureFullCheck);

void BM_PictureDecode(benchmark::State& state) {
    std::string path = largest(".png"), err;
    for (auto _ : state) {
        eng::Image img;
        benchmark::DoNotOptimize(eng::decodePng(path, img, err));
    }
}
BENCHMARK(BM_PictureDecode);

void BM_SoundFullCheck(benchmark::State& state) {
    std::string path = largest(".mp3"), err;
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::checkSoundFile(path, err));
}
BENCHMARK(BM_SoundFullCheck);

}  // namespace
