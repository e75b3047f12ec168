#include "platform/audio/AudioClip.hpp"

#include <filesystem>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"

namespace {

struct ClipCache {
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
    std::unordered_map<std::string, bool> missing;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// The length of a WAV file from its decoded size; SDL reads WAV without any audio
// device. Other formats report 0 here and get their length when the mixer decodes them.
float WavLength(const std::string& fullPath) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(fullPath.c_str(), &wav, &buffer, &bytes)) return 0.0f;
    SDL_FreeWAV(buffer);
    const int frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) return 0.0f;
    return static_cast<float>(bytes) / static_cast<float>(frameBytes) / static_cast<float>(wav.freq);
}

bool IsWav(const std::string& path) {
    const auto ext = std::filesystem::path(path).extension().string();
    return ext == ".wav" || ext == ".WAV";
}

} // namespace

AudioClip* AudioClip::Load(const std::string& relativePath) {
    auto& cache = Cache();
    // Keyed by the full path, so a change of assets folder (tests) loads afresh.
    const std::string full = Assets::Path(relativePath);
    if (auto it = cache.clips.find(full); it != cache.clips.end()) return it->second.get();
    if (cache.missing.count(full)) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        Log::Error("audio clip '" + relativePath + "' not found (looked for " + full + ")");
        cache.missing[full] = true;
        return nullptr;
    }
    const float length = IsWav(full) ? WavLength(full) : 0.0f;
    auto clip = std::make_unique<AudioClip>(relativePath, full, length);
    AudioClip* raw = clip.get();
    cache.clips.emplace(full, std::move(clip));
    return raw;
}

void AudioClip::ReleaseAllSamples() {
    for (auto& [path, clip] : Cache().clips) clip->SetSamples(nullptr);
}

AudioClip::AudioClip(std::string relativePath, std::string fullPath, float lengthSeconds)
    : path(std::move(relativePath)), fullPath(std::move(fullPath)), length(lengthSeconds) {}

AudioClip::~AudioClip() { SetSamples(nullptr); }

void AudioClip::SetSamples(Mix_Chunk* chunk) {
    if (samples && samples != chunk) Mix_FreeChunk(samples);
    samples = chunk;
}
