#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

// A sound loaded from the assets folder (WAV or OGG). Clips are cached by path for the
// process's life, so an `AudioClip*` may be kept in scene data. The samples for the
// mixer are decoded by the SDL backend on first play; without an audio device a clip
// is only its path and length.
class AudioClip {
public:
    // relativePath: under the assets folder, e.g. "audio/RoseCollect.wav". nullptr, with
    // one error naming the file, when it does not exist.
    static AudioClip* Load(const std::string& relativePath);
    // Frees the mixer's samples of every cached clip (the SDL backend closing).
    static void ReleaseAllSamples();

    AudioClip(std::string relativePath, std::string fullPath, float lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path; }
    const std::string& FullPath() const { return fullPath; }
    // Seconds; 0 when unknown (an OGG file read without an audio device).
    float Length() const { return length; }
    void SetLength(float seconds) { length = seconds; }

    // The mixer's samples, owned by the clip; set and read by the SDL backend only.
    Mix_Chunk* Samples() const { return samples; }
    void SetSamples(Mix_Chunk* chunk);
    bool LoadFailed() const { return loadFailed; }
    void SetLoadFailed() { loadFailed = true; }

private:
    std::string path;
    std::string fullPath;
    float length;
    Mix_Chunk* samples = nullptr;
    bool loadFailed = false;
};
