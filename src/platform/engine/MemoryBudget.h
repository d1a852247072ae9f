#pragma once
// MemoryBudget: what each kind of asset (textures, meshes, fonts, audio, thumbnails...) may hold
// and what it holds. Sample() asks every kind for its bytes; the first time a kind is found over
// its budget it logs one warning, naming the kind, its bytes and its budget. The F3 overlay and
// the --stats lines show the figures. As an engine system it samples after every frame's drawing
// (add it after the renderer). Main thread.

#include "engine/EngineSystem.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tf {

struct MemoryKind {
    std::string name;
    std::size_t budgetBytes = 0;
    std::function<std::size_t()> measure;
    std::size_t bytes = 0;     ///< at the last Sample
    std::size_t peakBytes = 0; ///< the most any Sample found
    bool overReported = false;

    bool over() const { return bytes > budgetBytes; }
};

class MemoryBudget : public EngineSystem {
public:
    void Add(std::string name, std::size_t budgetBytes, std::function<std::size_t()> measure);
    void Sample();
    void Render(const Time&) override { Sample(); }
    std::span<const MemoryKind> kinds() const { return all; }

private:
    std::vector<MemoryKind> all;
};

inline constexpr std::size_t MiB(std::size_t megabytes) {
    return megabytes * 1024 * 1024;
}

} // namespace tf
