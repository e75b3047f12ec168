/*
 * Holds the one installed backend of the current AppContext and swaps it. Open, UseNull and Close
 * go through Install, which destroys the old backend first; a slot still empty is filled with the
 * null backend when Current is asked, so callers get a usable reference.
 */
#include "platform/audio/AudioBackend.hpp"

#include <string>

#include "platform/audio/NullAudioBackend.hpp"
#include "platform/audio/SdlAudioBackend.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    struct Installed {
        std::unique_ptr<AudioBackend> backend;
    };
    return AppContext::Current().Get<Installed>().backend;
}
} // namespace

AudioBackend& AudioBackend::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<NullAudioBackend>();
    return *slot;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    auto& slot = Slot();
    // The old backend (closing the mixer) goes before the new one opens anything.
    slot.reset();
    slot = std::move(backend);
}

bool AudioBackend::Open() {
    // Emptied here already, because SdlAudioBackend::Open runs before Install receives its result.
    Install(nullptr);
    std::string error;
    std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::Open(error);
    if (!sdl) {
        Log::Warning("no audio device (" + error + "): the game runs silent");
        Install(std::make_unique<NullAudioBackend>());
        return false;
    }
    Install(std::move(sdl));
    return true;
}

void AudioBackend::UseNull() { Install(std::make_unique<NullAudioBackend>()); }

void AudioBackend::Close() { Install(std::make_unique<NullAudioBackend>()); }
