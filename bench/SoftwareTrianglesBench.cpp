// What SDL's software renderer pays in our backend before SDL draws a textured draw
// (SoftwareTriangles::Prepare): a full-screen backdrop at 1080 x 1920, which is cut into
// smaller triangles every frame, and a batch of 300 sprites, which fits as it came and
// is only looked over. Neither allocates once its buffers have grown.
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "platform/render/SoftwareTriangles.hpp"

namespace {

// A quad as the backend hands it to SDL: from its bottom-left corner, indexed 0 1 2, 0 2 3.
void AddQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, glm::vec2 at, glm::vec2 size) {
    const int base = static_cast<int>(vertices.size());
    const SDL_Color white{255, 255, 255, 255};
    vertices.push_back({{at.x, at.y}, white, {0, 1}});
    vertices.push_back({{at.x + size.x, at.y}, white, {1, 1}});
    vertices.push_back({{at.x + size.x, at.y - size.y}, white, {1, 0}});
    vertices.push_back({{at.x, at.y - size.y}, white, {0, 0}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void RunPrepare(benchmark::State& state, const std::vector<SDL_Vertex>& draw, const std::vector<int>& indices,
                glm::ivec2 textureSize) {
    SoftwareTriangles triangles;
    std::vector<SDL_Vertex> vertices = draw;
    const bool cut = triangles.Prepare(vertices, indices, textureSize);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        vertices.assign(draw.begin(), draw.end());
        benchmark::DoNotOptimize(triangles.Prepare(vertices, indices, textureSize));
        benchmark::DoNotOptimize(triangles.Indices().data());
    }
    state.counters["allocs/draw"] = ROSEFALL_ALLOCS_PER_ITERATION(state, before);
    state.counters["triangles"] = static_cast<double>((cut ? triangles.Indices().size() : indices.size()) / 3);
}

void BM_SoftwareTrianglesBackdrop(benchmark::State& state) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    AddQuad(vertices, indices, {0, 1920}, {1080, 1920});
    RunPrepare(state, vertices, indices, {815, 1448});
}
BENCHMARK(BM_SoftwareTrianglesBackdrop);

void BM_SoftwareTrianglesSprites(benchmark::State& state) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < 300; ++i) {
        AddQuad(vertices, indices, {static_cast<float>(i % 10) * 100.0f, static_cast<float>(200 + (i / 10) * 55)},
                {96, 96});
    }
    RunPrepare(state, vertices, indices, {128, 128});
}
BENCHMARK(BM_SoftwareTrianglesSprites);

} // namespace
